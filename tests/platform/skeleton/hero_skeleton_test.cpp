#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/skeleton/animation_state.hpp"

namespace platform::skeleton {
namespace {

// The play scene reads her at this scale and builds her body box around her position.
constexpr float kGameScale = 0.4f;

struct Bounds {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

Bounds bounds(const Skeleton& skeleton) {
  Bounds b;
  for (std::size_t i = 0; i < skeleton.data().slots().size(); ++i) {
    const Placement p = skeleton.placement(static_cast<int>(i));
    if (p.attachment == nullptr) continue;
    const float radius =
        std::hypot(p.attachment->width * p.scaleX, p.attachment->height * p.scaleY) / 2;
    b.left = std::min(b.left, p.x - radius);
    b.right = std::max(b.right, p.x + radius);
    b.top = std::min(b.top, p.y - radius);
    b.bottom = std::max(b.bottom, p.y + radius);
  }
  return b;
}

TEST(HeroSkeleton, HerFileHasHerAnimationsAndFitsHerBody) {
  auto data = std::make_shared<const SkeletonData>(
      readSkeletonData("assets/skeleton/mavra.json", kGameScale));
  for (const char* name : {"run_new", "jump", "run_shoot", "die"}) {
    EXPECT_NE(data->findAnimation(name), nullptr) << name;
  }
  Skeleton skeleton(data);
  skeleton.updateWorldTransform();
  const Bounds setup = bounds(skeleton);
  // About 110 tall, standing on a line 50 below her position.
  EXPECT_NEAR(setup.bottom, 50, 6);
  EXPECT_NEAR(setup.bottom - setup.top, 110, 15);

  // Every running frame keeps her inside a generous box around her body.
  auto state = AnimationState(std::make_shared<AnimationStateData>(data));
  state.setAnimation(0, "run_new", true);
  for (int frame = 0; frame < 60; ++frame) {
    state.update(1 / 60.0f);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    const Bounds b = bounds(skeleton);
    EXPECT_GT(b.top, -90);
    EXPECT_LT(b.bottom, 62);
    EXPECT_GT(b.left, -70);
    EXPECT_LT(b.right, 90);
  }
}

}  // namespace
}  // namespace platform::skeleton
