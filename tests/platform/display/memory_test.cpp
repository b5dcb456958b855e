// What the pictures and texts hold: a budget for all decoded pictures, each held once (by its
// texture once it is uploaded), and a bound on each text's raster, checked before it is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures.hpp"
#include "platform/display/texture_cache.hpp"

using display_test::at;
using display_test::near;
using display_test::Rgb;
using platform::Canvas;
using platform::Display;

namespace {

// Draws generated pictures and texts on offscreen canvases, then checks sampled pixels against the
// texture cache's counters and the lines caught on stderr. Each test writes its files, builds a
// Display over that folder and starts the capture before the step that should report, since a
// capture holds only what is printed after it starts. Limits are passed to the Display's
// constructor, in bytes for pictures and in pixels for texts, so that tiny pictures can reach
// them.
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// The tests compare this exactly with the cache's counters, so a picture must be counted without
// row padding: 20 x 20 is 400 times kBytesPerPixel.
constexpr long long bytes(long long width, long long height) {
  return width * height * platform::kBytesPerPixel;
}

// Counts newlines, so a report counts as one only when it ends in a single newline.
long long lines(const std::string& console) {
  return std::count(console.begin(), console.end(), '\n');
}

}  // namespace

TEST(PictureBudgetTest, APicturePastTheBudgetIsNamedOnceAndDrawnEmptyWhileTheOthersDraw) {
  display_test::Assets assets;
  assets.image("a.png", 20, 20, kRed);
  assets.image("wide.png", 30, 30, kGreen);
  assets.image("b.png", 20, 20, kBlue);
  // Room for the two squares and not for the wide one between them.
  Display display(assets.root(), {.pictureBytes = bytes(20, 20) * 2 + bytes(20, 20) / 2});
  ::testing::internal::CaptureStderr();
  // The order of creation matters. The budget is worth 1000 pixels: a takes 400, wide's 900 would
  // make 1300 and is refused, though it would fit alone. b then brings the total to 800, so the
  // refused picture must not have been charged.
  auto a = display.newImage(display.stage(), "a.png");
  auto wide = display.newImage(display.stage(), "wide.png");
  auto b = display.newImage(display.stage(), "b.png");
  ASSERT_TRUE(a && wide && b);
  EXPECT_DOUBLE_EQ(wide->width(), 30) << "it keeps its natural size";
  a->setPosition(20, 20), wide->setPosition(60, 20), b->setPosition(100, 20);
  auto canvas = Canvas::offscreen(128, 40, 128, 40);
  // Drawn twice, so that a report made again for each frame would show up as a second line.
  display.draw(*canvas);
  display.draw(*canvas);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(near(at(*canvas, 20, 20), kRed));
  EXPECT_TRUE(near(at(*canvas, 60, 20), kBlack));
  EXPECT_TRUE(near(at(*canvas, 100, 20), kBlue));
  EXPECT_EQ(lines(console), 1) << console;
  EXPECT_NE(console.find("wide.png"), std::string::npos) << console;
  EXPECT_NE(console.find("budget"), std::string::npos) << console;
  EXPECT_EQ(display.textures().pictureBytes(), bytes(20, 20) * 2);
}

TEST(PictureBudgetTest, AnAt2xVariantPastTheBudgetGivesWayToThePlainFile) {
  display_test::Assets assets;
  assets.image("pill.png", 20, 10, kRed);
  assets.image("pill@2x.png", 40, 20, kBlue);
  // One byte short of the variant's 40 x 20 pixels, with ample room for the plain file's 20 x 10.
  Display display(assets.root(), {.pictureBytes = bytes(40, 20) - 1});
  auto canvas = Canvas::offscreen(192, 128, 96, 64);
  // Bound before the picture is made, at 192 pixels for 96 units, so that the load itself goes for
  // the @2x file first.
  display.useCanvas(*canvas);
  ::testing::internal::CaptureStderr();
  auto pill = display.newImage(display.stage(), "pill.png");
  ASSERT_TRUE(pill);
  pill->setPosition(48, 32);
  display.draw(*canvas);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(near(at(*canvas, 96, 64), kRed));
  EXPECT_EQ(lines(console), 1) << console;
  EXPECT_NE(console.find("pill@2x.png"), std::string::npos) << console;
}

// The surface a picture decodes to is freed once its texture is made: nothing reads it after,
// and a canvas that draws the other variant, or another renderer, decodes the file again.
TEST(PictureBudgetTest, AnUploadedPictureIsHeldByItsTextureAlone) {
  display_test::Assets assets;
  assets.image("pill.png", 20, 10, kRed);
  assets.image("pill@2x.png", 40, 20, kBlue);
  Display display(assets.root());
  auto pill = display.newImage(display.stage(), "pill.png");  // decoded before any canvas
  ASSERT_TRUE(pill);
  pill->setPosition(48, 32);
  // With no canvas bound the plain file is decoded, and its pixels wait in a surface.
  EXPECT_EQ(display.textures().surfaceBytes(), bytes(20, 10));
  // Each canvas dies with its round, and the density goes 2, 1, 2. The expected bytes are those of
  // one variant only: 800 pixels in the first round, not 1000, so the plain surface decoded
  // earlier must be gone too.
  const struct {
    int pixels;
    Rgb colour;
    long long held;
  } cases[] = {{192, kBlue, bytes(40, 20)}, {96, kRed, bytes(20, 10)}, {192, kBlue, bytes(40, 20)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    auto canvas = Canvas::offscreen(c.pixels, c.pixels * 2 / 3, 96, 64);
    display.draw(*canvas);
    EXPECT_TRUE(near(at(*canvas, c.pixels / 2, c.pixels / 3), c.colour));
    EXPECT_EQ(display.textures().surfaceBytes(), 0);
    EXPECT_EQ(display.textures().pictureBytes(), c.held);
  }
}

TEST(TextBoundTest, ATextPastItsRasterBoundIsRefusedWithALineBeforeItIsRendered) {
  display_test::Assets assets;
  Display display(assets.root());
  std::string letters;
  while (letters.size() < 320) {
    letters += "ROOFTOP REMEDY ";
  }
  // Whole phrases of 15 characters overshoot to 330, so the text is cut to a fixed length.
  letters.resize(320);
  auto huge = display.newText(display.stage(), letters, 48, 32, "Bebas", 1000);
  auto small = display.newText(display.stage(), "79", 48, 32, "Bebas", 24);
  ASSERT_TRUE(huge && small);
  EXPECT_GT(huge->width(), platform::kMaxImageSide) << "it is measured all the same";
  auto canvas = Canvas::offscreen(96, 64, 96, 64);
  ::testing::internal::CaptureStderr();
  display.draw(*canvas);
  display.draw(*canvas);
  const std::string console = ::testing::internal::GetCapturedStderr();
  // Two draws and still one raster: the small text's is reused, and the refused text never counts.
  EXPECT_EQ(display.textures().textRasters(), 1) << "only the small text is rendered";
  EXPECT_EQ(lines(console), 1) << console;
  // The report quotes the first 24 characters of the text, then three dots.
  EXPECT_NE(console.find("\"ROOFTOP REMEDY ROOFTOP R...\""), std::string::npos) << console;
  EXPECT_NE(console.find("raster"), std::string::npos) << console;
  int lit = 0;
  for (int y = 16; y < 48; ++y) {
    for (int x = 32; x < 64; ++x) {
      // Background is black and text white, so a high red component marks a glyph pixel; softened
      // edges below 200 are left out.
      lit += at(*canvas, x, y).r > 200;
    }
  }
  EXPECT_GT(lit, 20) << "the small text draws";
}

TEST(TextBoundTest, ATextAtItsBoundIsDrawnAndOnePastItIsNot) {
  display_test::Assets assets;
  Display probe(assets.root());
  const platform::Vec2 size = probe.measureText("WIDE", "Bebas", 40);
  // Measured at one pixel a unit, as the canvas below draws, so this area is also the raster's.
  const long long pixels = static_cast<long long>(size.x) * static_cast<long long>(size.y);
  // The bound is inclusive: an area equal to it is drawn, and one pixel less of allowance refuses
  // the same text.
  for (const long long bound : {pixels, pixels - 1}) {
    SCOPED_TRACE(bound);
    Display display(assets.root(), {.textPixels = bound});
    auto text = display.newText(display.stage(), "WIDE", 48, 32, "Bebas", 40);
    auto canvas = Canvas::offscreen(96, 64, 96, 64);
    ::testing::internal::CaptureStderr();
    display.draw(*canvas);
    const std::string console = ::testing::internal::GetCapturedStderr();
    // Asked for after the draw at the canvas's density; a refused text still yields a raster, with
    // a null texture.
    const platform::TextRaster& raster = display.textures().text(*text, 1);
    EXPECT_EQ(raster.texture != nullptr, bound == pixels);
    EXPECT_EQ(lines(console), bound == pixels ? 0 : 1) << console;
    if (raster.texture) {
      EXPECT_EQ(static_cast<long long>(raster.width) * raster.height, pixels)
          << "the bound is the raster's own size";
    }
  }
}
