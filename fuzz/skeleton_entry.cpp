// The skeleton file, read as the hero's is, then every animation played in turn, cross-faded
// from the one before, and the skeleton posed and placed after each step.

#include <memory>

#include "entries.hpp"
#include "platform/skeleton/animation_state.hpp"

namespace fuzz {
namespace {

using namespace platform::skeleton;

constexpr float kStep = 1.0F / 60;
constexpr int kStepsPerAnimation = 20;
constexpr float kCrossFade = 0.1F;
/// A scale other than 1, so that scaled sizes are read too.
constexpr float kScale = 0.5F;

void place(Skeleton& skeleton) {
  skeleton.updateWorldTransform();
  for (int slot = 0; slot < static_cast<int>(skeleton.data().slots().size()); ++slot) {
    (void)skeleton.placement(slot);
  }
}

void play(const std::shared_ptr<const SkeletonData>& data) {
  auto mixes = std::make_shared<AnimationStateData>(data);
  const std::string* previous = nullptr;
  for (const Animation& animation : data->animations()) {
    if (previous) {
      mixes->setMix(*previous, animation.name, kCrossFade);
    }
    previous = &animation.name;
  }
  Skeleton skeleton(data);
  AnimationState state(mixes);
  for (const Animation& animation : data->animations()) {
    state.setAnimation(0, animation.name, true);
    for (int step = 0; step < kStepsPerAnimation; ++step) {
      state.update(kStep);
      skeleton.setToSetupPose();
      state.apply(skeleton);
      place(skeleton);
    }
  }
}

}  // namespace

void feedSkeleton(std::string_view bytes) {
  std::shared_ptr<const SkeletonData> data;
  try {
    data = std::make_shared<const SkeletonData>(parseSkeletonData(bytes, kScale, "mavra.json"));
  } catch (const SkeletonError&) {
    // A damaged skeleton is reported by name and fault.
    return;
  }
  play(data);
}

}  // namespace fuzz
