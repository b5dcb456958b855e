// A run draws only pictures that its play scene loaded when it was made, behind its fade: along
// a whole route to the cleared level's finish overlay, and through shots, the pause overlay and
// a death's finish overlay, no frame decodes a file or makes a texture from one.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_fixture.hpp"
#include "platform/display/canvas.hpp"
#include "platform/display/texture_cache.hpp"

namespace screens::testing {
namespace {

/// A level entered as the grid enters it, with every tick drawn as the window draws its frames
/// (into a small canvas, which is quick to fill).
struct DrawnRun : GameFixture {
  explicit DrawnRun(int level) : GameFixture(GameSetup().withoutCard()) {
    platform().display.useCanvas(*canvas);
    app->enterLevel(level);
    atCreation = loads();
    platform().frames.add(
        [this](const platform::FrameEvent&) { platform().display.draw(*canvas); });
  }
  /// Files decoded and textures made from them so far.
  int loads() {
    const platform::TextureCache& textures = platform().display.textures();
    return textures.decodes() + textures.fileTextures();
  }
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::offscreen(96, 64, 960, 640);
  int atCreation = 0;
};

TEST(PreloadedRun, ARouteToTheClearedLevelsFinishLoadsNoPicture) {
  DrawnRun g(1);
  EXPECT_GT(g.atCreation, 0);
  std::ifstream route("tests/routes/level1.txt");
  std::stringstream lines;
  lines << route.rdbuf();
  g.run(lines.str() + "\nuntil changing false\ntick 120");
  EXPECT_EQ(g.loads(), g.atCreation);
}

TEST(PreloadedRun, ShotsThePauseOverlayAndADeathLoadNoPicture) {
  DrawnRun g(2);
  g.run(
      "until run.onGround true\ntap 100 500\ntick 40\n"
      "tap 905 57\nuntil overlay scenePause\nuntil changing false\n"
      "tap 320 352\nuntil overlay null\nuntil run.paused false\n"
      "until overlay sceneFinish\nexpect run.dead true\nuntil changing false\ntick 120");
  EXPECT_EQ(g.loads(), g.atCreation);
}

}  // namespace
}  // namespace screens::testing
