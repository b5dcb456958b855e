#include "platform/time/timers.hpp"

#include <algorithm>

namespace platform {

namespace {
// Tick times are sums of 1/60 s and carry rounding; a timer due within this much counts as due.
constexpr double kDueSlackMs = 1e-6;
}  // namespace

TimerId Timers::after(double delayMs, std::function<void()> fn, int iterations) {
  const TimerId id{nextId_++};
  const double delay = std::max(0.0, delayMs);
  entries_.push_back({id, clock_->ms() + delay, delay, std::max(0, iterations), std::move(fn)});
  return id;
}

void Timers::cancel(TimerId id) {
  for (auto& entry : entries_) {
    if (entry.id == id) {
      entry.cancelled = true;
    }
  }
}

bool Timers::isActive(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.cancelled; });
}

void Timers::update() {
  const double now = clock_->ms();
  // Timers added by a callback wait for the next tick; the due ones fire earliest first.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].cancelled && entries_[i].dueMs <= now + kDueSlackMs) {
      due.push_back(i);
    }
  }
  std::stable_sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    return entries_[a].dueMs < entries_[b].dueMs;
  });
  for (const std::size_t i : due) {
    fire(i);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Timers::fire(std::size_t index) {
  if (entries_[index].cancelled) {
    return;  // cancelled by an earlier callback of this tick
  }
  Entry& entry = entries_[index];
  if (entry.remaining == 1) {
    entry.cancelled = true;
  } else {
    if (entry.remaining > 1) {
      --entry.remaining;
    }
    entry.dueMs += entry.delayMs;
  }
  // The callback may add timers and so move the entries; it runs from its own copy.
  const std::function<void()> fn = entry.fn;
  if (fn) {
    fn();
  }
}

std::size_t Timers::active() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace platform
