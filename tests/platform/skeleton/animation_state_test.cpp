#include "platform/skeleton/animation_state.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::skeleton {
namespace {

constexpr float kNear = 1e-3f;

// "sweep" turns the arm from 0 to 100 degrees over a second; the others hold one angle.
constexpr const char* kArm = R"({
  "bones": [{"name": "arm"}, {"name": "head", "parent": "arm", "y": -10}],
  "animations": {
    "sweep": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "tilt": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 40}]}}},
    "once": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -30}]}}},
    "nod": {"bones": {"head": {"rotate": [{"time": 0, "angle": 15}]}}}
  }
})";

class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest()
      : data(std::make_shared<const SkeletonData>(parseSkeletonData(kArm, 1, "arm.json"))),
        mixes(std::make_shared<AnimationStateData>(data)),
        state(mixes),
        skeleton(data) {
    state.setCompleteListener([this](int track, const std::string& name) {
      completed.push_back(std::to_string(track) + ":" + name);
    });
  }

  float armAfter(float dt) {
    state.update(dt);
    state.apply(skeleton);
    return skeleton.pose()[0].rotation;
  }

  std::shared_ptr<const SkeletonData> data;
  std::shared_ptr<AnimationStateData> mixes;
  AnimationState state;
  Skeleton skeleton;
  std::vector<std::string> completed;
};

TEST_F(AnimationStateTest, CrossFadesOnlyBetweenPairsThatHaveAMix) {
  mixes->setMix("sweep", "tilt", 0.4f);
  state.setAnimation(0, "sweep", true);
  EXPECT_NEAR(armAfter(0.5f), 50, kNear);

  state.setAnimation(0, "tilt", true);
  EXPECT_NEAR(armAfter(0), 50, kNear);  // the fade starts from where the old one stood
  // The old animation keeps playing underneath: halfway between sweep at 0.7 s and tilt.
  EXPECT_NEAR(armAfter(0.2f), (70 + 40) / 2.0f, kNear);
  EXPECT_NEAR(armAfter(0.2f), 40, kNear);
  EXPECT_NEAR(armAfter(0.3f), 40, kNear);

  state.setAnimation(0, "sweep", true);  // tilt to sweep has no mix: it cuts at once
  EXPECT_NEAR(armAfter(0), 0, kNear);
  EXPECT_EQ(state.current(0), "sweep");
}

TEST_F(AnimationStateTest, AFadeInterruptedByAnotherContinuesFromWhereItStood) {
  mixes->setMix("sweep", "tilt", 0.4f);
  mixes->setMix("tilt", "once", 0.4f);
  state.setAnimation(0, "sweep", true);
  armAfter(0.5f);
  state.setAnimation(0, "tilt", true);
  const float before = armAfter(0.2f);  // halfway from sweep to tilt
  state.setAnimation(0, "once", false);
  EXPECT_NEAR(armAfter(0), before, kNear);  // no jump at the switch
  // The older fade finishes underneath, so tilt alone is halfway into "once" at 0.2 s.
  EXPECT_NEAR(armAfter(0.2f), (40 - 6) / 2.0f, kNear);
  EXPECT_NEAR(armAfter(0.2f), -12, kNear);
  for (float dt : {std::numeric_limits<float>::infinity(), std::nanf(""), -1.0f}) {
    EXPECT_NEAR(armAfter(dt), -12, kNear);  // steps that are not a time change nothing
  }
}

TEST_F(AnimationStateTest, CompletionAndTimeScale) {
  state.setAnimation(0, "once", false);
  EXPECT_NEAR(armAfter(0.6f), -18, kNear);
  EXPECT_TRUE(completed.empty());
  EXPECT_NEAR(armAfter(0.6f), -30, kNear);
  EXPECT_NEAR(armAfter(5), -30, kNear);  // a finished animation holds its last pose
  EXPECT_EQ(completed, std::vector<std::string>{"0:once"});

  completed.clear();
  state.setTimeScale(2);
  state.setAnimation(0, "sweep", true);
  EXPECT_NEAR(armAfter(0.3f), 60, kNear);
  EXPECT_NEAR(armAfter(0.3f), 20, kNear);  // wrapped into its second pass
  EXPECT_EQ(completed, std::vector<std::string>{"0:sweep"});
  armAfter(1.0f);  // two passes in one step, two reports
  EXPECT_EQ(completed.size(), 3u);
}

TEST_F(AnimationStateTest, ListenerMaySetTheNextAnimation) {
  mixes->setMix("once", "sweep", 0.4f);
  state.setCompleteListener([this](int track, const std::string& name) {
    completed.push_back(name);
    if (name == "once") {
      state.setAnimation(track, "sweep", true);
      state.setTimeScale(1.5f);
    }
  });
  state.setAnimation(0, "once", false);
  armAfter(1.0f);
  EXPECT_EQ(completed, std::vector<std::string>{"once"});
  EXPECT_EQ(state.current(0), "sweep");
  EXPECT_FLOAT_EQ(state.timeScale(), 1.5f);
  EXPECT_NEAR(skeleton.pose()[0].rotation, -30, kNear);  // fading out of the last pose of "once"
  EXPECT_NEAR(armAfter(0.4f / 1.5f), 40, kNear);         // fully on sweep, 0.4 s into it

  // Restarting the same animation from its own listener, over and over, stays well behaved.
  state.setCompleteListener(
      [this](int track, const std::string&) { state.setAnimation(track, "once", false); });
  state.setAnimation(0, "once", false);
  for (int i = 0; i < 10; ++i) {
    armAfter(0.7f);
  }
  EXPECT_EQ(state.current(0), "once");
}

TEST_F(AnimationStateTest, HigherTracksOverlayTheirKeysAndNamesAreChecked) {
  state.setAnimation(0, "tilt", true);
  state.setAnimation(2, "nod", true);
  armAfter(0.1f);
  EXPECT_NEAR(skeleton.pose()[0].rotation, 40, kNear);
  EXPECT_NEAR(skeleton.pose()[1].rotation, 15, kNear);
  EXPECT_EQ(state.current(1), "");
  EXPECT_EQ(state.current(7), "");
  EXPECT_THROW(state.setAnimation(0, "fly", true), SkeletonError);
  EXPECT_EQ(state.current(0), "tilt");
}

}  // namespace
}  // namespace platform::skeleton
