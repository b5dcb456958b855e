#pragma once
// The hero: her animated skeleton in a group of its own, which carries her one body, a box from
// 40 left to 40 right and from 60 above to 50 below her position. She never turns and never
// sleeps. "run_new" loops; "jump" and "run_shoot" play once and hand back to it.

#include <memory>
#include <string>

#include "platform/physics/physics.hpp"
#include "platform/skeleton/animation_state.hpp"
#include "platform/skeleton/skeleton_view.hpp"

namespace screens::play {

using HeroSkeleton = std::shared_ptr<const platform::skeleton::SkeletonData>;

/// Her skeleton, read from the assets at her scale and checked for the four animations she
/// plays. Throws platform::skeleton::SkeletonError naming the file and the fault.
HeroSkeleton readHeroSkeleton(const platform::Display& display);

class Hero {
 public:
  /// Builds her in `parent` at (x, y) in her setup pose, running, without a body yet.
  Hero(platform::Display& display, platform::Group& parent, HeroSkeleton skeleton, double x,
       double y);

  /// Category 1, mask 50: she meets floors and boxes (2), nurses (16) and pills (32).
  void addBody(platform::Physics& physics);

  [[nodiscard]] platform::Ref<platform::Group> group() const { return view_.group(); }
  [[nodiscard]] platform::Body* body() const;
  [[nodiscard]] double x() const;
  [[nodiscard]] double y() const;
  void setX(double x);

  void play(const std::string& animation, bool loop);
  void setTimeScale(float scale) { state_.setTimeScale(scale); }
  /// Advances her animation by dt seconds and places her pictures.
  void advance(double dt);

  /// Where the upward push of a jump stops.
  double maxYJump = 0;

 private:
  platform::skeleton::SkeletonView view_;
  platform::skeleton::AnimationState state_;
};

}  // namespace screens::play
