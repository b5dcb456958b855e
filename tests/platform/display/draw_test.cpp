// Shapes and the drawing walk, read back from a software canvas: transforms, alpha down the
// tree, tint, fills, strokes, concave polygons, culling, and a steady frame that allocates
// nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "counting_new.hpp"
#include "fixtures.hpp"

using display_test::at;
using display_test::near;
using display_test::Rgb;
using platform::Canvas;
using platform::Color;

namespace {

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

class DrawTest : public ::testing::Test {
 protected:
  void draw() { display.draw(*canvas); }
  Rgb px(int x, int y) const { return at(*canvas, x, y); }

  display_test::Assets assets;
  platform::Display display{assets.root()};
  std::unique_ptr<Canvas> canvas = Canvas::offscreen(200, 100, 200, 100);
};

}  // namespace

TEST_F(DrawTest, TransformsPlaceWhatIsDrawn) {
  auto group = display.newGroup(display.stage());
  group->setPosition(100, 50);
  group->setRotation(90);  // clockwise: the bar along +x points down
  auto bar = display.newRect(*group, 0, 0, 40, 10);
  bar->setAnchor(0, 0.5);
  bar->setFill(Color{1, 0, 0, 1});
  draw();
  EXPECT_EQ(px(100, 70), kRed);
  EXPECT_EQ(px(120, 50), kBlack);
  EXPECT_EQ(px(100, 30), kBlack);

  group->setRotation(0);
  group->setScale(-1, 1);  // a negative scale mirrors: now it points left
  draw();
  EXPECT_EQ(px(80, 50), kRed);
  EXPECT_EQ(px(120, 50), kBlack);
}

TEST_F(DrawTest, AlphaMultipliesDownTheTreeAndTintMultipliesColours) {
  assets.image("white.png", 8, 8, kWhite);
  auto outer = display.newGroup(display.stage());
  auto inner = display.newGroup(*outer);
  outer->setAlpha(0.5);
  inner->setAlpha(0.5);
  auto rect = display.newRect(*inner, 50, 50, 20, 20);
  auto image = display.newImage(display.stage(), "white.png", platform::Vec2{20, 20});
  image->setPosition(150, 50);
  image->setTint({1, 0.5, 0, 1});
  image->setAlpha(0.5);
  draw();
  EXPECT_TRUE(near(px(50, 50), {64, 64, 64}, 3));  // white at a quarter over black
  EXPECT_TRUE(near(px(150, 50), {128, 64, 0}, 3));
  inner->setVisible(false);
  draw();
  EXPECT_EQ(px(50, 50), kBlack);
  EXPECT_NE(rect.get(), nullptr);
}

TEST_F(DrawTest, BlendModesCombineWithWhatLiesBeneath) {
  const struct {
    platform::BlendMode mode;
    Rgb expected;  // a (0.8, 0.4, 0.2) square over a (0.5, 0.5, 0.5) ground
  } cases[] = {{platform::BlendMode::Normal, {204, 102, 51}},
               {platform::BlendMode::Add, {255, 230, 179}},
               {platform::BlendMode::Multiply, {102, 51, 26}}};
  auto ground = display.newRect(display.stage(), 100, 50, 200, 100);
  ground->setFill(Color{0.5, 0.5, 0.5, 1});
  for (const auto& c : cases) {
    auto square = display.newRect(display.stage(), 100, 50, 20, 20);
    square->setFill(Color{0.8, 0.4, 0.2, 1});
    square->setBlendMode(c.mode);
    draw();
    const Rgb got = px(100, 50);
    EXPECT_TRUE(near(got, c.expected, 3))
        << static_cast<int>(c.mode) << ": " << got.r << " " << got.g << " " << got.b;
    square->removeSelf();
  }
}

TEST_F(DrawTest, ConcavePolygonsFillOnlyTheirInsideWhicheverWayTheyWind) {
  // A U: two arms and a base, open at the top between x 80 and 120.
  std::vector<platform::Vec2> outline{{60, 10},  {80, 10},  {80, 70},  {120, 70},
                                      {120, 10}, {140, 10}, {140, 90}, {60, 90}};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "counter-clockwise" : "clockwise");
    if (reversed) {
      std::reverse(outline.begin(), outline.end());
    }
    auto u = display.newPolygon(display.stage(), 100, 50, outline);
    u->setFill(Color{1, 1, 1, 1});
    draw();
    EXPECT_EQ(px(70, 30), kWhite);   // left arm
    EXPECT_EQ(px(130, 30), kWhite);  // right arm
    EXPECT_EQ(px(100, 80), kWhite);  // base
    EXPECT_EQ(px(100, 30), kBlack);  // the gap between the arms
    u->removeSelf();
  }
}

TEST_F(DrawTest, FillsStrokesAndRoundedCorners) {
  auto box = display.newRoundedRect(display.stage(), 50, 50, 80, 80, 20);
  box->setFill(platform::Gradient{{1, 0, 0, 1}, {0, 0, 1, 1}, platform::GradientDirection::Down});
  auto ring = display.newCircle(display.stage(), 150, 50, 30);
  ring->setFill(Color{0, 0, 0, 0});
  ring->setStrokeWidth(4);
  ring->setStrokeColor({0, 1, 0, 1});
  draw();
  const Rgb top = px(50, 13), bottom = px(50, 87);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 55);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 55);
  EXPECT_EQ(px(12, 12), kBlack);                    // cut off by the rounded corner
  EXPECT_TRUE(near(px(150, 20), {0, 255, 0}, 40));  // on the ring
  EXPECT_EQ(px(150, 50), kBlack);                   // the inside is clear
  EXPECT_EQ(px(150, 14), kBlack);                   // beyond the stroke
}

TEST_F(DrawTest, LinesDrawThroughTheirPoints) {
  auto line = display.newLine(display.stage(), {20, 20}, {180, 20});
  line->append({160, 60});  // relative to the first point, as the others
  line->setStrokeWidth(3);
  line->setStrokeColor({1, 0, 0, 1});
  draw();
  EXPECT_EQ(px(100, 20), kRed);
  EXPECT_EQ(px(180, 50), kRed);
  EXPECT_EQ(px(100, 50), kBlack);
}

TEST_F(DrawTest, WhatIsOffScreenIsNotDrawn) {
  auto layer = display.newGroup(display.stage());
  for (int i = 0; i < 10; ++i) {
    display.newRect(*layer, 50 + i * 100, 50, 60, 60);
  }
  draw();
  EXPECT_EQ(display.lastDraw().drawn, 2);  // x 20..80 and 120..180; the next starts at 220
  EXPECT_EQ(display.lastDraw().culled, 8);
  layer->translate(-500, 0);
  draw();
  EXPECT_EQ(display.lastDraw().drawn, 2);
}

TEST_F(DrawTest, ASteadyFrameAllocatesNothing) {
  assets.image("tile.png", 16, 16, kWhite);
  platform::SheetFrames frames{{{0, 0, 8, 8}, {8, 0, 8, 8}}, 16, 16};
  auto sheet = display.newImageSheet("tile.png", frames);
  auto layer = display.newGroup(display.stage());
  for (int i = 0; i < 20; ++i) {
    display.newImage(*layer, "tile.png")->setPosition(i * 10, 20);
  }
  display.newSprite(*layer, sheet, {{"blink", 1, 2, {}, 100, 0, false}})->play();
  display.newText(*layer, "LEVEL 1", 100, 50, "Bebas", 20)->setEmbossed(true);
  display.newPolygon(*layer, 60, 80, {{0, 0}, {20, 0}, {10, 10}, {20, 20}, {0, 20}});
  display.newRoundedRect(*layer, 150, 80, 30, 20, 5)->setStrokeWidth(2);
  display.newLine(*layer, {0, 0}, {200, 100});
  draw();
  draw();
  const long before = display_test::heapAllocations();
  layer->translate(-3, 0);  // moving is no change that needs memory
  display.tick(1000.0 / 60);
  draw();
  EXPECT_EQ(display_test::heapAllocations() - before, 0);
}
