// Pictures read back from a software canvas: @2x variants, decoding once, seamless tiles,
// sheet frames, and texts rasterised only when they change.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "fixtures.hpp"
#include "platform/display/texture_cache.hpp"

using display_test::at;
using display_test::near;
using display_test::Rgb;
using platform::Canvas;

namespace {

// Writes small PNGs of known colours, draws them through a Display on offscreen canvases of
// various densities, and reads pixels back to tell which file, frame or glyph was shown. The
// cache's counters of decodes and text rasters show when work is reused and when it is done again.
// Broken files are written as raw bytes, and must yield no object, or give way to the plain file
// when only the @2x variant is broken.
const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// The order of the members matters: display is built from the folder that assets makes, and is
// destroyed before that folder is removed. Each test gets a new pair, so its counters start
// afresh.
class PictureTest : public ::testing::Test {
 protected:
  display_test::Assets assets;
  platform::Display display{assets.root()};
};

}  // namespace

TEST_F(PictureTest, ALargeWindowDrawsTheAt2xVariantAtThePlainFilesSize) {
  assets.image("images/pill.png", 20, 10, kRed);
  assets.image("images/pill@2x.png", 40, 20, kBlue);
  assets.image("images/roof.png", 20, 10, kWhite);  // no variant
  auto pill = display.newImage(display.stage(), "images/pill.png");
  auto roof = display.newImage(display.stage(), "images/roof.png");
  ASSERT_TRUE(pill && roof);
  EXPECT_DOUBLE_EQ(pill->width(), 20);
  EXPECT_EQ(display.imageSize("images/pill.png"), (platform::Vec2{20, 10}));
  pill->setPosition(50, 50);
  roof->setPosition(50, 80);
  const struct {
    int pixels;
    Rgb pill;
  } cases[] = {{96, kRed}, {144, kRed}, {192, kBlue}};  // scales 1, 1.5 and 2
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels);
    // The pictures were made before any canvas existed, so the variant has to be chosen at
    // drawing, by the density of each canvas.
    auto canvas = Canvas::offscreen(c.pixels, c.pixels, 96, 96);
    display.draw(*canvas);
    const double s = c.pixels / 96.0;
    EXPECT_TRUE(near(at(*canvas, int(50 * s), int(50 * s)), c.pill));
    EXPECT_TRUE(near(at(*canvas, int(50 * s), int(80 * s)), kWhite));
    // Natural size stays 20 x 10: the pill ends at x 60.
    EXPECT_TRUE(near(at(*canvas, int(59 * s), int(50 * s)), c.pill));
    // The pill is 20 wide and centred on 50, so it spans 40 to 60. At scale 1.5 its edge is at
    // pixel 90, and the two samples fall on 88 and 91.
    EXPECT_TRUE(near(at(*canvas, int(61 * s), int(50 * s)), kBlack));
  }
}

TEST_F(PictureTest, AFileIsDecodedOnceHoweverOftenItIsUsed) {
  assets.image("tile.png", 8, 8, kRed);
  for (int i = 0; i < 10; ++i) {
    // The returned Ref is dropped at once; the stage keeps the picture. The last one is centred on
    // 49 and covers 41 to 57, which includes the pixel sampled below.
    display.newImage(display.stage(), "tile.png", platform::Vec2{16, 16})->setPosition(40 + i, 32);
  }
  auto canvas = Canvas::offscreen(96, 64, 96, 64);
  display.draw(*canvas);
  display.draw(*canvas);
  EXPECT_EQ(display.textures().decodes(), 1);
  // Another renderer makes its own textures; the pixels went to the first one's, so the file is
  // decoded again, once.
  auto other = Canvas::offscreen(96, 64, 96, 64);
  display.draw(*other);
  display.draw(*other);
  EXPECT_TRUE(near(at(*other, 48, 32), kRed));
  EXPECT_EQ(display.textures().decodes(), 2);
}

TEST_F(PictureTest, AMissingFileMakesNoObject) {
  // Compared with a count taken beforehand, since the display may hold objects of its own.
  const std::size_t live = display.liveObjects();
  EXPECT_FALSE(display.newImage(display.stage(), "images/nothing.png"));
  EXPECT_EQ(display.imageSize("images/nothing.png"), std::nullopt);
  EXPECT_EQ(display.liveObjects(), live);
}

TEST_F(PictureTest, APictureLoadsOnlyWhenItDecodes) {
  assets.image("whole.png", 20, 10, kRed);
  std::ifstream in(assets.root() / "whole.png", std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), {}};
  // A header that claims 20000 pixels a side, then nothing: refused before it is decoded.
  std::string scrambled = whole;
  // A PNG chunk's data starts right after its four-letter type, so this is the first byte of
  // compressed pixels.
  const std::size_t data = whole.find("IDAT") + 4;
  // Stops 12 bytes before the end, the length of the closing IEND chunk, so that the chunk
  // structure stays whole.
  for (std::size_t i = data; i < data + 8 && i + 12 < whole.size(); ++i) {
    scrambled[i] ^= 0x5a;
  }
  // These 24 bytes are the 8-byte signature, the IHDR chunk's length and type, and then the width
  // and height, 4 bytes each from offset 16.
  std::string huge = whole.substr(0, 24);
  // PNG numbers are big-endian: 0x4e20 is 20000. The list of bytes keeps the zeros, at which a C
  // string would end.
  huge.replace(16, 8, std::string{0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20});
  const struct {
    const char* file;
    std::string bytes;
  } cases[] = {{"half.png", whole.substr(0, whole.size() / 2)},
               // Whole, and its pixel data scrambled: the chunks fit, their checks fail.
               {"scrambled.png", scrambled},
               {"huge.png", huge},
               // Another format that the image library knows, unchecked by a PNG's header.
               {"drawing.png", R"(<svg width="100000" height="100000"></svg>)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // display reads them.
    std::ofstream(assets.root() / c.file, std::ios::binary) << c.bytes;
    const std::size_t live = display.liveObjects();
    EXPECT_FALSE(display.newImage(display.stage(), c.file));
    EXPECT_EQ(display.imageSize(c.file), std::nullopt);
    EXPECT_EQ(display.liveObjects(), live);
  }
  // The count includes failed attempts. Both newImage and imageSize ask for the scrambled file, so
  // a count of 1 also shows that the failure is remembered.
  EXPECT_EQ(display.textures().decodes(), 1) << "only the scrambled one is decoded";
}

// A level asks for a pill's picture once for every pill: a damaged or missing one is named once.
TEST_F(PictureTest, APictureThatDoesNotLoadIsNamedOnceHoweverOftenItIsAskedFor) {
  // Only the 8-byte PNG signature, with no chunk after it.
  std::ofstream(assets.root() / "cut.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 10; ++i) {
    for (const char* file : {"cut.png", "gone.png"}) {
      EXPECT_FALSE(display.newImage(display.stage(), file));
      EXPECT_EQ(display.imageSize(file), std::nullopt);
    }
  }
  const std::string console = ::testing::internal::GetCapturedStderr();
  // Ten rounds of two files and two calls make 40 requests, and one line for each file.
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2) << console;
  EXPECT_NE(console.find("cut.png"), std::string::npos);
  EXPECT_NE(console.find("gone.png"), std::string::npos);
}

TEST_F(PictureTest, ADamagedAt2xVariantGivesWayToThePlainFile) {
  assets.image("pill.png", 20, 10, kRed);
  std::ofstream(assets.root() / "pill@2x.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
  auto canvas = Canvas::offscreen(192, 128, 96, 64);
  // At two pixels a unit the damaged variant is the one wanted, so red below proves the fallback.
  display.useCanvas(*canvas);
  auto pill = display.newImage(display.stage(), "pill.png");
  ASSERT_TRUE(pill);
  pill->setPosition(48, 32);
  display.draw(*canvas);
  EXPECT_TRUE(near(at(*canvas, 96, 64), kRed));
}

TEST_F(PictureTest, NeighbouringTilesShowNoSeamAtAnyScaleOrScroll) {
  assets.image("tile.png", 64, 64, kWhite);
  auto layer = display.newGroup(display.stage());
  auto left = display.newImage(*layer, "tile.png");
  auto right = display.newImage(*layer, "tile.png");
  // Centred on 100 and 164, the 64-wide tiles span 68 to 132 and 132 to 196, so they meet exactly
  // at 132.
  left->setPosition(100, 100);
  right->setPosition(164, 100);
  for (double scale : {1.0, 1.37, 0.61, 2.25}) {
    for (double scroll : {0.0, 0.3, 0.5, 12.71, 33.49}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " scroll " << scroll);
      // The layer also moves down by up to about 11 units, and row 100 stays inside the tiles.
      layer->setPosition(-scroll, scroll / 3);
      auto canvas = Canvas::offscreen(int(320 * scale), int(240 * scale), 320, 240);
      display.draw(*canvas);
      const int row = int(100 * scale);
      // At scale 1.37 and scroll 12.71 the join is at 119.29 x 1.37, pixel 163, and 160 to 166 are
      // checked. The margin also absorbs the canvas size being cut to whole pixels.
      const int joinX = int((132 - scroll) * scale);
      for (int x = joinX - 3; x <= joinX + 3; ++x) {
        // Compared without a tolerance, because even a faint blend with the black background is a
        // visible seam.
        EXPECT_EQ(at(*canvas, x, row), kWhite) << x;
      }
    }
  }
}

TEST_F(PictureTest, SheetFramesShowTheirOwnPixels) {
  assets.image("strip.png", 40, 10, {}, 4);
  assets.image("strip@2x.png", 80, 20, {}, 4);
  platform::SheetFrames frames;
  for (int i = 0; i < 4; ++i) {
    frames.frames.push_back({i * 10, 0, 10, 10});
  }
  // Frames are given in these 40 x 10 units, so in the 80 x 20 file the frame at 10 starts at
  // pixel 20.
  frames.sheetContentWidth = 40, frames.sheetContentHeight = 10;
  auto sheet = display.newImageSheet("strip.png", frames);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    for (int f = 1; f <= 4; ++f) {
      auto image = display.newImageFromSheet(display.stage(), sheet, f);
      image->setPosition(20, 20);
      auto canvas = Canvas::offscreen(40 * scale, 40 * scale, 40, 40);
      display.draw(*canvas);
      // Well inside the frame, and right at its edges, no colour of a neighbour bleeds in.
      for (int x : {16, 20, 24}) {
        // Frames count from 1 and bands from 0. The image spans 15 to 25, so 16 and 24 lie one
        // unit inside its edges; the wider tolerance allows for slight filtering there.
        EXPECT_TRUE(near(at(*canvas, x * scale, 20 * scale), display_test::bandColour(f - 1), 40))
            << "frame " << f << " x " << x;
      }
      // Removed so that each drawing shows a single frame.
      image->removeSelf();
    }
  }
}

TEST_F(PictureTest, TextIsRasterisedOncePerChangeAtThePixelDensity) {
  auto score = display.newText(display.stage(), "6", 48, 32, "Bebas", 24);
  ASSERT_TRUE(score);
  EXPECT_GT(score->width(), 0);
  auto canvas = Canvas::offscreen(96, 64, 96, 64);
  for (int i = 0; i < 3; ++i) {
    display.draw(*canvas);
  }
  EXPECT_EQ(display.textures().textRasters(), 1);
  score->setText("6");  // the same text is no change
  display.draw(*canvas);
  EXPECT_EQ(display.textures().textRasters(), 1);
  score->setText("79");
  display.draw(*canvas);
  display.draw(*canvas);
  EXPECT_EQ(display.textures().textRasters(), 2);
  auto large = Canvas::offscreen(192, 128, 96, 64);  // twice the density: rasterised anew
  display.draw(*large);
  EXPECT_EQ(display.textures().textRasters(), 3);
  // The glyphs are there, in white, somewhere in the text's box.
  const platform::Bounds b = score->contentBounds();
  // The bounds are in content units, and doubling them gives pixels of the large canvas.
  int lit = 0;
  for (int y = int(b.yMin * 2); y < int(b.yMax * 2); ++y) {
    for (int x = int(b.xMin * 2); x < int(b.xMax * 2); ++x) {
      lit += at(*large, x, y).r > 200;
    }
  }
  EXPECT_GT(lit, 20);
}
