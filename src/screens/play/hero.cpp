/*
 * Loads the hero's skeleton and runs its animation and body. readHeroSkeleton() gives the shared
 * data; the constructor builds the view and the animation state over it, and addBody() then
 * attaches the physics to the view's group. The pose changes only when advance() is called with
 * the elapsed time, while play() just chooses the animation on track 0.
 */
#include "screens/play/hero.hpp"

#include <array>
#include <span>
#include <string>

#include "screens/play/run_state.hpp"

namespace screens::play {
namespace {

constexpr float kSkeletonScale = 0.4f;
constexpr float kRunTimeScale = 1.5f;
constexpr float kCrossFade = 0.4f;
const char* const kSkeletonFolder = "skeleton/";

/// The animations that she plays: running, jumping, shooting and dying.
constexpr std::array<const char*, 4> kAnimations{"run_new", "jump", "run_shoot", "die"};

// Sets a fade of 0.4 for the six ordered pairs of different moving animations; none is set here
// for "die".
std::shared_ptr<const platform::skeleton::AnimationStateData> crossFades(
    const std::shared_ptr<const platform::skeleton::SkeletonData>& data) {
  auto mixes = std::make_shared<platform::skeleton::AnimationStateData>(data);
  const std::array<const char*, 3> moving{"run_new", "jump", "run_shoot"};
  for (const char* from : moving) {
    for (const char* to : moving) {
      if (std::string(from) != to) {
        mixes->setMix(from, to, kCrossFade);
      }
    }
  }
  return mixes;
}

/// The animations written as a person lists them: "run_new, jump, run_shoot and die".
std::string listed(std::span<const char* const> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      // With four names, i = 1 and 2 add a comma and i = 3 adds the "and".
      text += i + 1 == names.size() ? " and " : ", ";
    }
    text += names[i];
  }
  return text;
}

}  // namespace

// Refused when it lacks an animation she plays: found missing at the first jump, shot or fatal
// touch, it would end a run midway.
HeroSkeleton readHeroSkeleton(const platform::Display& display) {
  const auto file = display.assetsRoot() / kSkeletonFolder / "mavra.json";
  auto data = std::make_shared<const platform::skeleton::SkeletonData>(
      platform::skeleton::readSkeletonData(file, kSkeletonScale));
  for (const char* animation : kAnimations) {
    if (data->findAnimation(animation) == nullptr) {
      throw platform::skeleton::SkeletonError(file.string() + ": no animation \"" + animation +
                                              "\" (the hero plays " + listed(kAnimations) + ")");
    }
  }
  return data;
}

// view_ must stay declared before state_, since members are built in that order and state_ takes
// the skeleton data from view_. The callbacks set below keep this and the display's address, so
// the display must outlive the hero and she must not be moved or copied.
Hero::Hero(platform::Display& display, platform::Group& parent, HeroSkeleton skeleton, double x,
           double y)
    : view_(parent, std::move(skeleton)), state_(crossFades(view_.skeleton().sharedData())) {
  if (auto* group = view_.group().get()) {
    group->setPosition(x, y);
  }
  // y grows downwards, so the top of a jump is the smaller value. It is reckoned from the starting
  // y, and nothing in this class updates it when she moves.
  maxYJump = y - kJumpHeight;
  platform::Display* shown = &display;
  view_.setImageHook([shown](const platform::skeleton::RegionAttachment& attachment) {
    return platform::Ref<platform::DisplayObject>(
        shown->newImage(shown->stage(), kSkeletonFolder + attachment.name + ".png"));
  });
  view_.skeleton().setToSetupPose();
  // A shot or a jump, once over, hands back to the run.
  state_.setCompleteListener([this](int, const std::string& animation) {
    // A finished "die" is not matched here, so she does not run again after it.
    if (animation == "jump" || animation == "run_shoot") {
      state_.setAnimation(0, "run_new", true);
      // Replaces any time scale that was set for the shot or the jump.
      state_.setTimeScale(kRunTimeScale);
    }
  });
  view_.updateWorldTransform();
  state_.setAnimation(0, "run_new", true);
  state_.setTimeScale(kRunTimeScale);
}

void Hero::addBody(platform::Physics& physics) {
  auto* group = view_.group().get();
  if (group == nullptr) {
    return;
  }
  platform::ElementDef box;
  box.kind = platform::ElementDef::Kind::Polygon;
  box.outline = {{-kHeroHalfWidth, -kHeroAbove},
                 {kHeroHalfWidth, -kHeroAbove},
                 {kHeroHalfWidth, kHeroBelow},
                 {-kHeroHalfWidth, kHeroBelow}};
  box.density = 1;
  box.friction = 0;
  box.bounce = 0;
  box.filter = platform::CollisionFilter{1, 50, 0};
  if (auto* made = physics.addBody(*group, platform::BodyType::Dynamic, {box})) {
    made->setFixedRotation(true);
    made->setSleepingAllowed(false);
  }
}

platform::Body* Hero::body() const {
  auto* group = view_.group().get();
  return group ? group->body() : nullptr;
}

double Hero::x() const {
  auto* group = view_.group().get();
  return group ? group->x() : 0;
}

double Hero::y() const {
  auto* group = view_.group().get();
  return group ? group->y() : 0;
}

void Hero::setX(double x) {
  if (auto* group = view_.group().get()) {
    group->setX(x);
  }
}

void Hero::play(const std::string& animation, bool loop) {
  state_.setAnimation(0, animation, loop);
}

void Hero::advance(double dt) {
  // Time first, then the bones' pose from it, then the world transforms from the bones; in another
  // order the pictures would show an older pose.
  state_.update(static_cast<float>(dt));
  state_.apply(view_.skeleton());
  view_.updateWorldTransform();
}

}  // namespace screens::play
