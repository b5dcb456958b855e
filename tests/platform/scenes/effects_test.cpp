#include <cmath>
#include <optional>

#include "platform/scenes/scenes_fixture.hpp"

namespace platform {
namespace {

/// What a view should show at one moment; absent fields are not checked.
struct Pose {
  std::optional<double> x{}, y{}, alpha{}, scale{};
};

void expectPose(const Group& view, const Pose& pose, const std::string& what) {
  if (pose.x) {
    EXPECT_NEAR(view.x(), *pose.x, 1e-6) << what;
  }
  if (pose.y) {
    EXPECT_NEAR(view.y(), *pose.y, 1e-6) << what;
  }
  if (pose.alpha) {
    EXPECT_NEAR(view.alpha(), *pose.alpha, 1e-6) << what;
  }
  if (pose.scale) {
    EXPECT_NEAR(view.xScale(), *pose.scale, 1e-3) << what;
  }
}

struct EffectCase {
  const char* name;
  Effect effect;
  int tick;  // of 36, the effect lasting 600 ms
  Pose leaving;
  Pose coming;
};

// Halfway, an eased effect is exactly halfway; the fades and the zoom of a change of scene play
// the old view in the first half and the new one in the second.
const EffectCase kSceneChanges[] = {
    {"fade, first half", Effect::Fade, 9, {.alpha = 0.5}, {.alpha = 0}},
    {"fade, second half", Effect::Fade, 27, {.alpha = 0}, {.alpha = 0.5}},
    {"zoom, first half",
     Effect::ZoomOutInFade,
     9,
     {.x = 240, .alpha = 0.5, .scale = 0.5},
     {.alpha = 0, .scale = 0}},
    {"zoom, second half",
     Effect::ZoomOutInFade,
     27,
     {.alpha = 0, .scale = 0},
     {.x = 240, .y = 160, .alpha = 0.5, .scale = 0.5}},
    {"slide down", Effect::SlideDown, 18, {.x = 0, .y = 320}, {.x = 0, .y = -320}},
    {"slide up", Effect::SlideUp, 18, {.y = -320}, {.y = 320}},
    {"slide right", Effect::SlideRight, 18, {.x = 480, .y = 0}, {.x = -480, .y = 0}},
    {"from left", Effect::FromLeft, 18, {.x = 0, .alpha = 1}, {.x = -480}},
};

TEST_F(ComposerTest, EachEffectOfAChangeOfScenePlacesBothViews) {
  for (const EffectCase& c : kSceneChanges) {
    composer.gotoScene("a");
    composer.gotoScene("b", with(c.effect, 600));
    ticks(c.tick);
    expectPose(view("a"), c.leaving, std::string(c.name) + ", leaving");
    expectPose(view("b"), c.coming, std::string(c.name) + ", coming");
    ticks(36 - c.tick);
    EXPECT_FALSE(composer.isChanging()) << c.name;
    expectPose(view("b"), {.x = 0, .y = 0, .alpha = 1, .scale = 1},
               std::string(c.name) + ", after");
    EXPECT_FALSE(view("a").isVisible()) << c.name;
    composer.removeScene("a");
  }
}

// An overlay comes and goes alone over the whole time; the scene beneath never moves.
const EffectCase kOverlays[] = {
    {"fade", Effect::Fade, 18, {.alpha = 0.5}, {.alpha = 0.5}},
    {"zoom", Effect::ZoomOutInFade, 18, {.x = 240, .scale = 0.5}, {.x = 240, .scale = 0.5}},
    {"slide down", Effect::SlideDown, 18, {.y = 320}, {.y = -320}},
    {"slide up", Effect::SlideUp, 18, {.y = -320}, {.y = 320}},
    {"slide right", Effect::SlideRight, 18, {.x = 480}, {.x = -480}},
    {"from left", Effect::FromLeft, 18, {.x = -480}, {.x = -480}},
};

TEST_F(ComposerTest, EachEffectBringsAnOverlayInAndTakesItOut) {
  composer.gotoScene("a");
  const Pose still{.x = 0, .y = 0, .alpha = 1, .scale = 1};
  for (const EffectCase& c : kOverlays) {
    composer.showOverlay("o1", with(c.effect, 600));
    ticks(c.tick);
    expectPose(view("o1"), c.coming, std::string(c.name) + ", coming");
    expectPose(view("a"), still, std::string(c.name) + ", beneath");
    ticks(36 - c.tick);
    expectPose(view("o1"), still, std::string(c.name) + ", open");
    composer.hideOverlay(c.effect, 600);
    ticks(c.tick);
    expectPose(view("o1"), c.leaving, std::string(c.name) + ", leaving");
    ticks(36 - c.tick);
    EXPECT_EQ(composer.overlay(), "") << c.name;
  }
}

}  // namespace
}  // namespace platform
