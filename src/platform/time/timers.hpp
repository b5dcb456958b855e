#pragma once
// Timers in game time. A timer fires on the first tick at or after its due time; one that
// repeats fires every delay until cancelled or its count is used up. Cancelling, or adding
// timers, from inside a timer's callback is safe. Timers outlive scenes unless a Scope owns them.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time/clock.hpp"

namespace platform {

struct TimerId {
  std::uint64_t value = 0;
  [[nodiscard]] explicit operator bool() const { return value != 0; }
  friend bool operator==(TimerId, TimerId) = default;
};

class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(&clock) {}
  /// Calls fn after delayMs; iterations 0 repeats for ever, n fires n times.
  TimerId after(double delayMs, std::function<void()> fn, int iterations = 1);
  /// Cancelling an unknown or finished timer does nothing.
  void cancel(TimerId id);
  /// Whether the timer will still fire.
  [[nodiscard]] bool isActive(TimerId id) const;
  /// Fires what is due; called once a tick by the host.
  void update();
  [[nodiscard]] std::size_t active() const;

 private:
  struct Entry {
    TimerId id;
    double dueMs;
    double delayMs;
    int remaining;  // 0: for ever
    std::function<void()> fn;
    bool cancelled = false;
  };
  void fire(std::size_t index);

  const Clock* clock_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
