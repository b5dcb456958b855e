#pragma once
// A Scope owns timers, tweens and listeners on behalf of something with a lifetime (a scene, a
// run, a tossed pill): when the scope ends, everything it started is cancelled, so no callback
// outlives what it works on. A scope is not copyable; move it to hand it on.

#include <functional>
#include <string>
#include <vector>

#include "platform/time/events.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/tweens.hpp"

namespace platform {

class Scope {
 public:
  Scope(Timers& timers, Tweens& tweens, FrameEvents& frames, AppEvents& events)
      : timers_(&timers), tweens_(&tweens), frames_(&frames), events_(&events) {}
  ~Scope() { cancelAll(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  Scope(Scope&& other) noexcept;
  Scope& operator=(Scope&& other) noexcept;

  TimerId after(double delayMs, std::function<void()> fn, int iterations = 1);
  TweenId to(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options);
  TweenId value(double from, double to, std::function<void(double)> setter, TweenOptions options);
  ListenerId onFrame(std::function<void(const FrameEvent&)> fn);
  ListenerId on(const std::string& event, std::function<void(const AppEvent&)> fn);

  void cancel(TimerId id);
  void cancel(TweenId id);
  void cancel(ListenerId id);
  /// Cancels everything the scope started; the scope stays usable.
  void cancelAll();

  [[nodiscard]] Timers& timers() { return *timers_; }
  [[nodiscard]] Tweens& tweens() { return *tweens_; }
  [[nodiscard]] FrameEvents& frames() { return *frames_; }
  [[nodiscard]] AppEvents& events() { return *events_; }

 private:
  Timers* timers_;
  Tweens* tweens_;
  FrameEvents* frames_;
  AppEvents* events_;
  std::vector<TimerId> timerIds_;
  std::vector<TweenId> tweenIds_;
  std::vector<ListenerId> frameIds_;
  std::vector<ListenerId> eventIds_;
};

}  // namespace platform
