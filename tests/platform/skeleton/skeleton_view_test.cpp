#include "platform/skeleton/skeleton_view.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::skeleton {
namespace {

constexpr double kNear = 1e-3;

// Two slots; the second shows one of two attachments.
constexpr const char* kArm = R"({
  "bones": [{"name": "arm", "x": 10, "y": 20}, {"name": "hand", "parent": "arm", "x": 30}],
  "slots": [
    {"name": "sleeve", "bone": "arm", "attachment": "sleeve",
     "attachments": {"sleeve": {"x": 15, "width": 30, "height": 8}}},
    {"name": "hand", "bone": "hand", "attachment": "open",
     "attachments": {"open": {"width": 12, "height": 10}, "fist": {"width": 8, "height": 8}}}
  ]
})";

TEST(SkeletonView, PlacesOneImagePerAttachmentInSlotOrder) {
  Display display(".");
  auto data = std::make_shared<const SkeletonData>(parseSkeletonData(kArm, 1, "arm.json"));
  SkeletonView view(display.stage(), data);
  std::vector<std::string> made;
  view.setImageHook([&](const RegionAttachment& attachment) {
    made.push_back(attachment.name);
    // Any size: the view scales it to the attachment.
    return Ref<DisplayObject>(display.newRect(display.stage(), 0, 0, 4, 4));
  });
  view.updateWorldTransform();
  EXPECT_EQ(made, (std::vector<std::string>{"sleeve", "fist", "open"}));

  Group& group = *view.group();
  ASSERT_EQ(group.numChildren(), 3u);
  const DisplayObject& sleeve = *group.child(0);
  EXPECT_TRUE(sleeve.isVisible());
  EXPECT_NEAR(sleeve.x(), 25, kNear);
  EXPECT_NEAR(sleeve.y(), 20, kNear);
  EXPECT_NEAR(sleeve.width() * sleeve.xScale(), 30, kNear);
  EXPECT_NEAR(sleeve.height() * sleeve.yScale(), 8, kNear);
  EXPECT_FALSE(group.child(1)->isVisible());  // "fist" is not shown in the setup pose
  EXPECT_TRUE(group.child(2)->isVisible());

  // Turning the arm a quarter clockwise swings the hand below the shoulder.
  view.skeleton().pose()[0].rotation = 90;
  view.skeleton().setSlotAttachment(1, 0);
  view.updateWorldTransform();
  const DisplayObject& fist = *group.child(1);
  EXPECT_TRUE(fist.isVisible());
  EXPECT_FALSE(group.child(2)->isVisible());
  EXPECT_NEAR(fist.x(), 10, kNear);
  EXPECT_NEAR(fist.y(), 50, kNear);
  EXPECT_NEAR(fist.rotation(), 90, kNear);
  EXPECT_EQ(made.size(), 3u);  // images are made once, not every frame

  // Once its group is gone the view does nothing, and replacing the hook is still safe.
  group.removeSelf();
  view.updateWorldTransform();
  view.setImageHook(nullptr);
  view.updateWorldTransform();
  EXPECT_EQ(made.size(), 3u);
}

TEST(SkeletonView, HeroImagesLoadAtTheirAttachmentsSize) {
  Display display("assets/skeleton");
  auto data =
      std::make_shared<const SkeletonData>(readSkeletonData("assets/skeleton/mavra.json", 0.4f));
  SkeletonView view(display.stage(), data);
  view.updateWorldTransform();
  std::size_t attachments = 0;
  for (const SlotData& slot : data->slots()) {
    attachments += slot.attachments.size();
  }
  Group& group = *view.group();
  ASSERT_EQ(group.numChildren(), attachments) << "an attachment image did not load";
  for (const auto& child : group.children()) {
    if (!child->isVisible()) {
      continue;
    }
    // Drawn at the file's own size: the pictures are exported at the size the game shows.
    EXPECT_NEAR(std::abs(child->xScale()), 1, 0.02);
    EXPECT_NEAR(std::abs(child->yScale()), 1, 0.02);
  }
}

}  // namespace
}  // namespace platform::skeleton
