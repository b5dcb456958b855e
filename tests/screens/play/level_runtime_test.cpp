// The play scene builds its level through the game's one level runtime, so what the runtime
// keeps outlives the scene: the handlers for all objects, the debug switch, and its end.

#include "lib/loader.hpp"
#include "play_fixture.hpp"
#include "screens/game_facts.hpp"

namespace screens::play::testing {
namespace {

/// Leaves the play scene and enters it again, as the pause overlay's reload does.
void reenter(PlayGame& game) {
  game.context().composer.removeScene(screens::scene::kGame);
  game.context().composer.gotoScene(screens::scene::kGame);
  game.tick();
}

TEST(PlayLevelRuntime, WhatTheRuntimeKeepsReachesTheNextPlayScene) {
  PlayGame game(1);
  ASSERT_NE(game.play()->level(), nullptr);
  lib::Runtime& runtime = game.play()->level()->runtime();
  int taps = 0;
  lib::ObjectHandler handler;
  handler.tap = [&taps](const platform::TapEvent&) { return ++taps > 0; };
  runtime.instance().eventHandlers["tap"] = handler;
  runtime.instance().debug = true;

  reenter(game);
  const lib::Level* level = game.play()->level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(&level->runtime(), &runtime);
  EXPECT_TRUE(runtime.instance().debug);
  for (const auto& object : level->getAllObjects()) {
    if (auto* view = object->view.get()) {
      EXPECT_TRUE(view->hasTapListeners()) << object->name;
    }
  }

  lib::VX_Loader::cleanUp(runtime);  // the runtime's end holds for every later scene
  ::testing::internal::CaptureStderr();
  reenter(game);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(game.play()->level(), nullptr);
  EXPECT_NE(console.find("cleaned up"), std::string::npos) << console;
}

}  // namespace
}  // namespace screens::play::testing
