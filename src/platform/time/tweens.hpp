#pragma once
// Tweens: numeric fields of a display object, or any value through a setter, moved from their
// value at the start to a target over a time, with an easing. A tween of a removed object ends
// quietly without calling its completion. Cancelling from inside a callback is safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/time/clock.hpp"

namespace platform {

enum class Easing { Linear, OutElastic, OutBounce, InOutQuad };

/// Evaluates an easing at progress p from 0 to 1.
double ease(Easing easing, double p);

/// The fields of a display object that a tween can move; absent ones are left alone.
struct TweenProps {
  // Each has an initialiser, so that a designated list ({.x = 10}) may leave the rest out.
  std::optional<double> x{}, y{}, alpha{}, xScale{}, yScale{}, rotation{};
};

struct TweenOptions {
  double timeMs = 500;
  double delayMs = 0;
  Easing easing = Easing::Linear;
  std::function<void()> onStart{};
  std::function<void()> onComplete{};
};

struct TweenId {
  std::uint64_t value = 0;
  [[nodiscard]] explicit operator bool() const { return value != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

class Tweens {
 public:
  explicit Tweens(const Clock& clock) : clock_(&clock) {}
  TweenId to(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options);
  /// Like to(), but the fields go from the given values to the object's present ones.
  TweenId from(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options);
  /// A plain value: setter(from + (to - from) * eased progress) each tick.
  TweenId value(double from, double to, std::function<void(double)> setter, TweenOptions options);
  void cancel(TweenId id);
  void cancelTarget(const DisplayObject& target);
  /// Whether the tween is waiting or running.
  [[nodiscard]] bool isActive(TweenId id) const;
  /// Steps every tween by one tick; called by the host.
  void update();
  [[nodiscard]] std::size_t active() const;

 private:
  struct Entry;
  void step(Entry& entry, double now);

  const Clock* clock_;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> spare_;  // the storage of update's snapshot
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
