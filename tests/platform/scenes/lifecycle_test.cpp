/*
 * Drives the composer through scene changes and compares the log its scenes write with the exact
 * order of handlers expected. Without an effect a change runs all its handlers inside gotoScene;
 * with one, the will handlers run at once and the did handlers only when enough ticks have passed.
 * Tests clear the log after their setup, so the expected lists hold only what the step under test
 * caused.
 */
#include "platform/scenes/scenes_fixture.hpp"

namespace platform {
namespace {

TEST_F(ComposerTest, AChangeCreatesHidesAndShowsInOrder) {
  composer.gotoScene("a", with(Effect::None, 0, "first"));
  EXPECT_EQ(log, (Log{"a create with first", "a show will with first", "a show did with first"}));
  log.clear();
  composer.gotoScene("b", with(Effect::Fade, 100));
  EXPECT_EQ(log, (Log{"b create", "a hide will", "b show will"}));
  EXPECT_TRUE(composer.isChanging());
  ticks(6);  // 100 ms
  EXPECT_FALSE(composer.isChanging());
  EXPECT_EQ(log, (Log{"b create", "a hide will", "b show will", "a hide did", "b show did"}));
  EXPECT_EQ(composer.currentScene(), "b");
  EXPECT_FALSE(view("a").isVisible());
  log.clear();
  composer.gotoScene("a");  // hidden, not removed: shown again without a new create
  EXPECT_EQ(log, (Log{"b hide will", "a show will", "b hide did", "a show did"}));
  EXPECT_EQ(composer.liveScenes(), 2U);
}

TEST_F(ComposerTest, ARemovedSceneIsDestroyedAtOnceAndMadeAfreshWhenVisitedAgain) {
  composer.gotoScene("a");
  composer.gotoScene("b");
  // The reference is taken while the scene still lives, so that it can be seen to turn empty on
  // removal without a tick in between.
  Ref<Group> oldView = composer.find("a")->viewRef();
  log.clear();
  composer.removeScene("a");
  composer.removeScene("a");
  composer.removeScene("never made");
  EXPECT_EQ(log, (Log{"a destroy"}));
  EXPECT_FALSE(oldView);
  EXPECT_EQ(composer.find("a"), nullptr);
  composer.gotoScene("a");
  // The log was not cleared after the removal, so index 0 is "a destroy" and the new create comes
  // next.
  EXPECT_EQ(log[1], "a create");
}

TEST_F(ComposerTest, RemoveHiddenKeepsWhatIsOnScreen) {
  composer.gotoScene("a");
  composer.gotoScene("b");
  composer.gotoScene("r");
  composer.showOverlay("o1");
  log.clear();
  composer.removeHidden();
  EXPECT_EQ(log, (Log{"a destroy", "b destroy"}));
  EXPECT_EQ(composer.liveScenes(), 2U);
}

TEST_F(ComposerTest, AHandlerMayRemoveAndReenterTheSceneItLeft) {
  // A reload: an empty scene whose appearance removes the play scene and goes to it again.
  struct Reload : LoggingScene {
    using LoggingScene::LoggingScene;
    Composer* composer = nullptr;
    void show(const SceneEvent& e) override {
      LoggingScene::show(e);
      if (e.phase != ScenePhase::Did) {
        return;
      }
      // Without this removal the hidden scene would merely be shown again, with no create.
      composer->removeScene("a");
      composer->gotoScene("a");
    }
  };
  composer.registerScene("reload", [this](Context& context) {
    auto scene = std::make_unique<Reload>(log);
    scene->composer = &context.composer;
    return scene;
  });
  composer.gotoScene("a");
  log.clear();
  composer.gotoScene("reload");
  EXPECT_EQ(log, (Log{"reload create", "a hide will", "reload show will", "a hide did",
                      "reload show did", "a destroy", "a create", "reload hide will", "a show will",
                      "reload hide did", "a show did"}));
  EXPECT_EQ(composer.currentScene(), "a");
}

TEST_F(ComposerTest, TouchesAreIgnoredWhileAnEffectRuns) {
  composer.gotoScene("a");
  composer.gotoScene("b", with(Effect::SlideDown, 200));
  touchable("b");
  log.clear();
  // Finger 0 goes down and up within the effect, so neither end of its touch may reach the
  // listener. A new finger then proves that input is open again.
  c.input.fingerDown(0, 480, 320);
  ticks(1);
  c.input.fingerUp(0, 480, 320);
  ticks(11);  // 200 ms: the effect is over
  EXPECT_EQ(log, (Log{"a hide did", "b show did"}));
  EXPECT_FALSE(c.input.blocked());
  c.input.fingerDown(1, 480, 320);
  EXPECT_EQ(log.back(), "b touched");
}

TEST_F(ComposerTest, AChangeAskedForDuringAnEffectEndsThatEffectFirst) {
  composer.gotoScene("a");
  composer.gotoScene("b", with(Effect::Fade, 400));
  ticks(3);
  log.clear();
  composer.gotoScene("r", with(Effect::Fade, 400));
  // Only 50 of the 400 ms have passed, yet both did handlers of the first change run before "r" is
  // even created.
  EXPECT_EQ(log, (Log{"a hide did", "b show did", "r create", "b hide will", "r show will"}));
  EXPECT_TRUE(view("b").isVisible());  // still leaving
  // The interrupted fade jumped to its end, so "b" begins leaving at full alpha.
  EXPECT_DOUBLE_EQ(view("b").alpha(), 1);
}

TEST_F(ComposerTest, SceneViewsAreGroupsOfTheStageWithTheOverlayInFront) {
  composer.gotoScene("a");
  composer.showOverlay("o1");
  const auto& children = c.display.stage().children();
  // Gives a view's index among the stage's children, or their count if it is absent; the last
  // check therefore proves that the overlay was found.
  const auto at = [&](const std::string& name) {
    const Group* v = composer.find(name)->viewRef().get();
    return std::find_if(children.begin(), children.end(),
                        [&](const auto& child) { return child.get() == v; }) -
           children.begin();
  };
  EXPECT_LT(at("a"), at("o1"));
  EXPECT_LT(at("o1"), static_cast<long>(children.size()));
}

}  // namespace
}  // namespace platform
