/*
 * Checks how an overlay opens, closes and shares the screen with the scene it lies over. Opening
 * and closing run the overlay's own handlers, each told the name of the scene beneath, while that
 * scene's handlers stay silent. Closing destroys the overlay, unlike a scene that is left, which
 * stays alive but hidden. A new overlay or a change of scene first closes the one that is open.
 */
#include "platform/scenes/scenes_fixture.hpp"

namespace platform {
namespace {

// Each test starts with "a" on screen and its opening lines already cleared from the log.
struct OverlayTest : ComposerTest {
  OverlayTest() {
    composer.gotoScene("a");
    log.clear();
  }
};

TEST_F(OverlayTest, AnOverlayGetsItsParamsAndParentAndTheSceneBeneathNothing) {
  composer.showOverlay("o1", with(Effect::SlideDown, 100, "pills 3"));
  EXPECT_EQ(composer.overlay(), "o1");
  ticks(6);
  EXPECT_EQ(log, (Log{"o1 create over a with pills 3", "o1 show will over a with pills 3",
                      "o1 show did over a with pills 3"}));
  log.clear();
  composer.hideOverlay(Effect::SlideUp);  // no time: the default 500 ms
  // 29 ticks are about 483 ms, just short of the default; the thirtieth reaches 500 ms and closes
  // the overlay.
  ticks(29);
  EXPECT_EQ(log, (Log{"o1 hide will over a"}));
  EXPECT_TRUE(composer.isChanging());
  ticks(1);
  EXPECT_EQ(log, (Log{"o1 hide will over a", "o1 hide did over a", "o1 destroy over a"}));
  EXPECT_EQ(composer.overlay(), "");
  EXPECT_EQ(composer.currentScene(), "a");
  EXPECT_EQ(composer.find("o1"), nullptr);
}

TEST_F(OverlayTest, AModalOverlayKeepsTouchesFromTheSceneBeneathUntilItCloses) {
  touchable("a");
  composer.showOverlay("o1");
  c.input.fingerDown(0, 100, 100);
  ticks(1);
  c.input.fingerUp(0, 100, 100);
  ticks(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a touched"), 0);
  // With no effect the overlay is gone when the call returns, so the next finger reaches "a"
  // without a tick.
  composer.hideOverlay();
  c.input.fingerDown(1, 100, 100);
  EXPECT_EQ(log.back(), "a touched");
  ticks(1);
  c.input.fingerUp(1, 100, 100);
  log.clear();
  Transition open;
  open.isModal = false;
  composer.showOverlay("o1", open);
  c.input.fingerDown(2, 100, 100);
  EXPECT_EQ(log.back(), "a touched");
}

TEST_F(OverlayTest, ShowingAnOverlayClosesOneThatIsOpenOrClosing) {
  composer.showOverlay("o1");
  log.clear();
  composer.showOverlay("o2");
  EXPECT_EQ(log, (Log{"o1 hide will over a", "o1 hide did over a", "o1 destroy over a",
                      "o2 create over a", "o2 show will over a", "o2 show did over a"}));
  composer.hideOverlay(Effect::SlideRight, 300);
  ticks(2);
  log.clear();
  // The "hide will" of "o2" ran before the log was cleared, so finishing its close adds only "hide
  // did" and "destroy".
  composer.showOverlay("o1");  // while o2 is still sliding out
  EXPECT_EQ(log, (Log{"o2 hide did over a", "o2 destroy over a", "o1 create over a",
                      "o1 show will over a", "o1 show did over a"}));
  EXPECT_EQ(composer.liveScenes(), 2U);
}

TEST_F(OverlayTest, GoingToASceneClosesTheOpenOverlay) {
  composer.showOverlay("o1", with(Effect::ZoomOutInFade, 400));
  ticks(24);
  log.clear();
  composer.gotoScene("b", with(Effect::Fade, 200));
  // The overlay closes completely before "b" is created, and without waiting for the 200 ms fade.
  EXPECT_EQ(log, (Log{"o1 hide will over a", "o1 hide did over a", "o1 destroy over a", "b create",
                      "a hide will", "b show will"}));
  EXPECT_EQ(composer.overlay(), "");
}

TEST_F(OverlayTest, TheSceneBeneathCanBeRemovedWhileTheOverlayIsOpen) {
  composer.showOverlay("o1");
  log.clear();
  composer.removeScene("a");
  EXPECT_EQ(log, (Log{"a destroy"}));
  EXPECT_EQ(composer.overlay(), "o1");
  composer.gotoScene("b", with(Effect::Fade, 200));
  ticks(12);
  // "a" is gone and gets no hide, but the overlay's events still carry its name as parent.
  EXPECT_EQ(log, (Log{"a destroy", "o1 hide will over a", "o1 hide did over a", "o1 destroy over a",
                      "b create", "b show will", "b show did"}));
  composer.gotoScene("a");
  // Seven lines precede this one, at indexes 0 to 6.
  EXPECT_EQ(log[7], "a create");
}

TEST_F(OverlayTest, AnUnknownSceneChangesNothing) {
  composer.showOverlay("o1");
  log.clear();
  composer.gotoScene("nowhere", with(Effect::Fade, 200));
  composer.showOverlay("nowhere");
  // An unknown name is turned down before anything closes, so even the open overlay gets no hide.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(composer.currentScene(), "a");
  EXPECT_EQ(composer.overlay(), "o1");
  EXPECT_FALSE(composer.isChanging());
}

TEST_F(OverlayTest, AClosedOverlayIsMadeAfreshWithItsNewParams) {
  composer.showOverlay("o1", with(Effect::None, 0, "die"));
  composer.hideOverlay();
  ticks(30);
  log.clear();
  composer.showOverlay("o1", with(Effect::None, 0, "finish"));
  EXPECT_EQ(log.front(), "o1 create over a with finish");
}

}  // namespace
}  // namespace platform
