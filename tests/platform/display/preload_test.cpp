// Preloading: every kind of picture in a subtree, hidden ones too, is decoded and uploaded for
// the bound canvas beforehand, so that its first drawing decodes no file and makes no texture.

#include <gtest/gtest.h>

#include <functional>

#include "fixtures.hpp"
#include "platform/display/texture_cache.hpp"

using display_test::at;
using display_test::near;
using display_test::Rgb;
using platform::Canvas;
using platform::Display;
using platform::Group;

namespace {

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};

/// Files decoded and textures made from them so far.
int loads(Display& display) {
  return display.textures().decodes() + display.textures().fileTextures();
}

platform::SheetFrames twoFrames() {
  platform::SheetFrames frames;
  frames.frames = {{0, 0, 10, 10}, {10, 0, 10, 10}};
  frames.sheetContentWidth = 20, frames.sheetContentHeight = 10;
  return frames;
}

class PreloadTest : public ::testing::Test {
 protected:
  PreloadTest() {
    // Each picture is red in its plain file and blue in its @2x one.
    for (const char* name : {"pic", "sheet"}) {
      assets.image(std::string(name) + ".png", 20, 10, kRed);
      assets.image(std::string(name) + "@2x.png", 40, 20, kBlue);
    }
  }
  display_test::Assets assets;
};

}  // namespace

TEST_F(PreloadTest, EveryKindOfPictureIsReadyBeforeItsFirstDrawing) {
  using Make = std::function<platform::DisplayObject*(Display&, Group&)>;
  const auto sheet = [](Display& d) { return d.newImageSheet("sheet.png", twoFrames()); };
  const struct {
    const char* what;
    Make make;
  } cases[] = {
      {"image", [](Display& d, Group& g) { return d.newImage(g, "pic.png").get(); }},
      {"frame of a sheet",
       [&](Display& d, Group& g) { return d.newImageFromSheet(g, sheet(d), 2).get(); }},
      {"sprite",
       [&](Display& d, Group& g) {
         return d.newSprite(g, sheet(d), {{"all", 1, 2, {}, 100, 0, false}}).get();
       }},
      {"image fill",
       [](Display& d, Group& g) {
         auto rect = d.newRect(g, 0, 0, 10, 10);
         rect->setFill(platform::ImagePaint{"pic.png", {}, 1});
         return static_cast<platform::DisplayObject*>(rect.get());
       }},
      {"image fill from a sheet",
       [&](Display& d, Group& g) {
         auto rect = d.newRect(g, 0, 0, 10, 10);
         rect->setFill(platform::ImagePaint{"", sheet(d), 1});
         return static_cast<platform::DisplayObject*>(rect.get());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Display display{assets.root()};
    auto canvas = Canvas::offscreen(192, 128, 96, 64);  // two pixels a unit: the @2x files
    display.useCanvas(*canvas);
    auto outer = display.newGroup(display.stage());
    auto inner = display.newGroup(*outer);
    platform::DisplayObject* picture = c.make(display, *inner);
    ASSERT_NE(picture, nullptr);
    picture->setPosition(48, 32);
    inner->setVisible(false);  // hidden, and still loaded
    display.preload(*outer);
    const int loaded = loads(display);
    EXPECT_EQ(loaded, 2);  // one file decoded, one texture made
    inner->setVisible(true);
    display.draw(*canvas);
    EXPECT_EQ(loads(display), loaded);
    EXPECT_TRUE(near(at(*canvas, 96, 64), kBlue));
  }
}

TEST_F(PreloadTest, WithoutACanvasAFileIsDecodedAndItsFirstDrawingOnlyUploadsIt) {
  Display display{assets.root()};
  EXPECT_TRUE(display.preload("pic.png"));
  EXPECT_EQ(display.textures().decodes(), 1);
  EXPECT_EQ(display.textures().fileTextures(), 0);
  display.newImage(display.stage(), "pic.png")->setPosition(48, 32);
  auto canvas = Canvas::offscreen(96, 64, 96, 64);
  display.draw(*canvas);
  EXPECT_EQ(display.textures().decodes(), 1);
  EXPECT_EQ(display.textures().fileTextures(), 1);
  EXPECT_TRUE(near(at(*canvas, 48, 32), kRed));
  EXPECT_FALSE(display.preload("missing.png"));
}
