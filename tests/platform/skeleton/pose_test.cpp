#include <gtest/gtest.h>

#include "platform/skeleton/animation_state.hpp"
#include "platform/skeleton/skeleton.hpp"

namespace platform::skeleton {
namespace {

constexpr float kNear = 1e-3f;

std::shared_ptr<const SkeletonData> load(const char* text) {
  return std::make_shared<const SkeletonData>(parseSkeletonData(text, 1, "test.json"));
}

// A shoulder at (100, 50) turned a quarter clockwise, an elbow 40 along it, and a hand image
// 10 along the forearm, turned another quarter in its own frame.
constexpr const char* kArm = R"({
  "bones": [
    {"name": "shoulder", "x": 100, "y": 50, "rotation": 90, "length": 40},
    {"name": "elbow", "parent": "shoulder", "x": 40, "scaleX": 2, "scaleY": 0.5},
    {"name": "mirror", "parent": "elbow", "scaleY": -1}
  ],
  "slots": [
    {"name": "hand", "bone": "elbow", "attachment": "hand",
     "attachments": {"hand": {"x": 10, "rotation": 90, "width": 8, "height": 4}}},
    {"name": "flipped", "bone": "mirror", "attachment": "flipped",
     "attachments": {"flipped": {"width": 8, "height": 4}}}
  ]
})";

TEST(SkeletonPose, ChildrenFollowTheirParentsTransform) {
  Skeleton skeleton(load(kArm));
  skeleton.updateWorldTransform();
  // y grows downward, so a quarter turn clockwise points the shoulder's x axis down.
  const Affine& elbow = skeleton.world(1);
  EXPECT_NEAR(elbow.x, 100, kNear);
  EXPECT_NEAR(elbow.y, 90, kNear);

  // The hand lies 10 along the elbow's x axis, which is scaled by 2: 20 further down.
  const Placement hand = skeleton.placement(0);
  ASSERT_NE(hand.attachment, nullptr);
  EXPECT_EQ(hand.attachment->name, "hand");
  EXPECT_NEAR(hand.x, 100, kNear);
  EXPECT_NEAR(hand.y, 110, kNear);
  EXPECT_NEAR(std::abs(hand.rotation), 180, kNear);
  // Turned a quarter inside a frame stretched along x, the image's axes swap the stretch.
  EXPECT_NEAR(std::abs(hand.scaleX), 0.5f, kNear);
  EXPECT_NEAR(std::abs(hand.scaleY), 2, kNear);

  const Placement flipped = skeleton.placement(1);
  EXPECT_NEAR(flipped.scaleX, 2, kNear);
  EXPECT_NEAR(flipped.scaleY, -0.5f, kNear);  // a mirror shows as a negative scaleY

  skeleton.pose()[0].rotation = 0;
  skeleton.updateWorldTransform();
  EXPECT_NEAR(skeleton.placement(0).x, 160, kNear);
  EXPECT_NEAR(skeleton.placement(0).y, 50, kNear);

  skeleton.setSlotAttachment(0, std::nullopt);
  EXPECT_EQ(skeleton.placement(0).attachment, nullptr);
  skeleton.setToSetupPose();
  EXPECT_FLOAT_EQ(skeleton.pose()[0].rotation, 90);
  EXPECT_NE(skeleton.placement(0).attachment, nullptr);
}

constexpr const char* kKeys = R"({
  "bones": [{"name": "b", "x": 10, "y": 20, "rotation": 5, "scaleX": 2}],
  "slots": [{"name": "s", "bone": "b", "attachment": "open",
             "attachments": {"open": {"width": 1, "height": 1},
                             "shut": {"width": 1, "height": 1}}}],
  "animations": {"a": {
    "bones": {"b": {
      "rotate": [{"time": 0.2, "angle": 10}, {"time": 0.6, "angle": 50},
                 {"time": 0.8, "angle": -20, "curve": "stepped"}, {"time": 1, "angle": 0}],
      "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 8, "y": -4}],
      "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}},
    "slots": {"s": {"attachment": [{"time": 0.5, "name": "shut"}, {"time": 0.9, "name": null}]}}
  }}
})";

TEST(SkeletonPose, KeysInterpolateRelativeToTheSetupPose) {
  auto data = load(kKeys);
  const Animation& animation = *data->findAnimation("a");
  Skeleton skeleton(data);
  const struct {
    float time, rotation, x, y, scaleX, scaleY;
    std::optional<int> attachment;
  } cases[] = {
      {0.0f, 15, 10, 20, 2, 1, 0},  // before the first rotate key: that key holds
      {0.4f, 35, 13.2f, 18.4f, 2.8f, 1.8f, 0},
      {0.5f, 45, 14, 18, 3, 2, 1},  // the attachment switches at its key
      {0.7f, 20, 15.6f, 17.2f, 3.4f, 2.4f, 1},
      {0.9f, -15, 17.2f, 16.4f, 3.8f, 2.8f, std::nullopt},  // a stepped key holds until the next
      {3.0f, 5, 18, 16, 4, 3, std::nullopt},                // past the end: the last keys hold
  };
  for (const auto& c : cases) {
    skeleton.setToSetupPose();
    applyAnimation(animation, c.time, skeleton);
    const BonePose& pose = skeleton.pose()[0];
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(pose.rotation, c.rotation, kNear);
    EXPECT_NEAR(pose.x, c.x, kNear);
    EXPECT_NEAR(pose.y, c.y, kNear);
    EXPECT_NEAR(pose.scaleX, c.scaleX, kNear);
    EXPECT_NEAR(pose.scaleY, c.scaleY, kNear);
    EXPECT_EQ(skeleton.slotAttachment(0), c.attachment);
  }
}

}  // namespace
}  // namespace platform::skeleton
