#pragma once
// The parts of the platform that the level runtime works with, so that a test can hand it a
// display and a physics world without a whole host.

#include "platform/display/display.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/clock.hpp"
#include "platform/time/events.hpp"
#include "platform/time/tweens.hpp"

namespace platform {
struct Context;
}

namespace lib {

struct Services {
  platform::Display& display;
  platform::Physics& physics;
  platform::FrameEvents& frames;
  platform::AppEvents& events;
  platform::Tweens& tweens;
  const platform::Clock& clock;
  double buildNumber = 0;            ///< the platform's build, read as a number
  platform::Input* input = nullptr;  ///< holds a button's touch; absent in tests without input

  static Services of(const platform::Context& context);
};

}  // namespace lib
