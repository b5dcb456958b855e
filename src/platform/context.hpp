#pragma once
// Everything the platform offers, in one place that the application owns and passes down.
// There are no globals: two hosts (two games) can live in one process. It stands above every
// service of the platform and is made by the host; no service includes it, the composer only
// hands it on to the scenes it makes.

#include "platform/audio/audio.hpp"
#include "platform/display/display.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scenes/composer.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/system.hpp"
#include "platform/store/store.hpp"
#include "platform/time/clock.hpp"
#include "platform/time/events.hpp"
#include "platform/time/random.hpp"
#include "platform/time/scope.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/tweens.hpp"

namespace platform {

struct Context {
  Clock& clock;
  Random& random;
  Display& display;
  Physics& physics;
  Timers& timers;
  Tweens& tweens;
  FrameEvents& frames;
  AppEvents& events;
  Input& input;
  Audio& audio;
  Store& store;
  System& system;
  Ads& ads;
  const Settings& settings;
  Composer& composer;

  /// A scope on this context's timers, tweens and listeners.
  [[nodiscard]] Scope scope() const { return {timers, tweens, frames, events}; }
};

}  // namespace platform
