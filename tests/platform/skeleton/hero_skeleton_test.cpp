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

/// The union of the attachments' rectangles as placed, in game units around her position.
Bounds bounds(const Skeleton& skeleton) {
  Bounds b;
  constexpr float kRadians = 3.14159265f / 180;
  for (std::size_t i = 0; i < skeleton.data().slots().size(); ++i) {
    const Placement p = skeleton.placement(static_cast<int>(i));
    if (p.attachment == nullptr) {
      continue;
    }
    const float c = std::cos(p.rotation * kRadians), s = std::sin(p.rotation * kRadians);
    for (float u : {-0.5f, 0.5f}) {
      for (float v : {-0.5f, 0.5f}) {
        const float x = u * p.attachment->width * p.scaleX;
        const float y = v * p.attachment->height * p.scaleY;
        b.left = std::min(b.left, p.x + c * x - s * y);
        b.right = std::max(b.right, p.x + c * x - s * y);
        b.top = std::min(b.top, p.y + s * x + c * y);
        b.bottom = std::max(b.bottom, p.y + s * x + c * y);
      }
    }
  }
  return b;
}

TEST(HeroSkeleton, SheRunsOnHerFeetInsideHerBodyAndDiesLyingDown) {
  auto data = std::make_shared<const SkeletonData>(
      readSkeletonData("assets/skeleton/mavra.json", kGameScale));
  for (const char* name : {"run_new", "jump", "run_shoot", "die"}) {
    EXPECT_NE(data->findAnimation(name), nullptr) << name;
  }
  Skeleton skeleton(data);
  AnimationState state(std::make_shared<AnimationStateData>(data));
  auto frame = [&](float dt) {
    state.update(dt);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    return bounds(skeleton);
  };

  // About 110 tall, soles 50 below her position, inside her 80-wide body box (the rectangles
  // reach a little past what is drawn).
  state.setAnimation(0, "run_new", true);
  for (int i = 0; i < 60; ++i) {
    const Bounds b = frame(1 / 60.0f);
    EXPECT_NEAR(b.bottom, 53, 5) << i;
    EXPECT_NEAR(b.bottom - b.top, 115, 10) << i;
    EXPECT_GT(b.left, -48) << i;
    EXPECT_LT(b.right, 56) << i;
  }

  state.setAnimation(0, "die", false);
  Bounds lying;
  for (int i = 0; i < 120; ++i) {
    lying = frame(1 / 60.0f);
  }
  EXPECT_GT(lying.top, -10);
  EXPECT_LT(lying.bottom, 58);
}

}  // namespace
}  // namespace platform::skeleton
