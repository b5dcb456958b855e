#include "platform/input/input.hpp"

#include <cmath>

#include "platform/display/display.hpp"
#include "platform/input/hit_test.hpp"
#include "platform/services/system.hpp"
#include "platform/time/clock.hpp"

namespace platform {

namespace {
// A tap is a touch that ends near where it began, soon after; a second tap soon after and near
// the first counts as a double tap.
constexpr double kTapSlop = 10;
constexpr std::int64_t kTapTicks = 300 * kTicksPerSecond / 1000;

bool near(double x0, double y0, double x1, double y1) {
  return std::abs(x1 - x0) <= kTapSlop && std::abs(y1 - y0) <= kTapSlop;
}
}  // namespace

bool Input::multitouch() const { return system_ != nullptr && system_->multitouch(); }

DisplayObject& Input::hitRoot() const {
  if (DisplayObject* modal = modalRoot_.get()) {
    return *modal;
  }
  return display_->stage();
}

std::vector<Ref<DisplayObject>> Input::touchTargets(Vec2 point) const {
  return hit::under(hitRoot(), point, hit::Kind::Touch);
}

void Input::fingerDown(std::int64_t finger, double x, double y) {
  if (fingers_.contains(finger)) {
    end(finger, TouchPhase::Ended);  // its end was still held back
  }
  ignored_.erase(finger);
  if (blocked_ || (!multitouch() && !fingers_.empty())) {
    ignored_[finger] = true;
    return;
  }
  Finger f;
  f.xStart = f.x = x;
  f.yStart = f.y = y;
  f.downTick = tick_;
  begin(finger, std::move(f));
}

void Input::begin(std::int64_t id, Finger finger) {
  const TouchEvent event{TouchPhase::Began, finger.x, finger.y, finger.x, finger.y, id, {}};
  fingers_[id] = std::move(finger);
  std::vector<Ref<DisplayObject>> reached;
  deliver(fingers_[id], event, &reached);
  if (auto it = fingers_.find(id); it != fingers_.end()) {
    it->second.began = std::move(reached);
  }
}

void Input::fingerMove(std::int64_t finger, double x, double y) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end() || it->second.endPending) {
    return;
  }
  Finger& f = it->second;
  f.x = x;
  f.y = y;
  deliver(f, {TouchPhase::Moved, x, y, f.xStart, f.yStart, finger, {}}, nullptr);
}

void Input::fingerUp(std::int64_t finger, double x, double y) {
  if (ignored_.erase(finger) > 0) {
    return;
  }
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) {
    return;
  }
  it->second.x = x;
  it->second.y = y;
  if (it->second.downTick >= tick_) {
    it->second.endPending = true;  // no tick has seen it down yet
    return;
  }
  end(finger, TouchPhase::Ended);
}

void Input::update() {
  // A held-back end is due once the tick begun after its touch has run, so that the tick's
  // per-frame listeners saw the touch down; it is delivered before the next tick's work.
  std::vector<std::int64_t> due;
  for (const auto& [id, finger] : fingers_) {
    if (finger.endPending && finger.downTick < tick_) {
      due.push_back(id);
    }
  }
  for (const std::int64_t id : due) {
    if (fingers_.contains(id)) {
      end(id, TouchPhase::Ended);
    }
  }
  ++tick_;
}

void Input::cancelAll() {
  ignored_.clear();
  std::vector<std::int64_t> held;
  held.reserve(fingers_.size());
  for (const auto& [id, finger] : fingers_) {
    held.push_back(id);
  }
  for (const std::int64_t id : held) {
    if (fingers_.contains(id)) {
      end(id, TouchPhase::Cancelled);
    }
  }
  keyFingers_.clear();
}

void Input::end(std::int64_t id, TouchPhase phase) {
  Finger finger = fingers_.at(id);
  const TouchEvent event{phase, finger.x, finger.y, finger.xStart, finger.yStart, id, {}};
  if (phase == TouchPhase::Cancelled && !finger.focus) {
    // A cancel goes to everything that took the touch's beginning.
    for (const auto& object : finger.began) {
      if (DisplayObject* o = object.get()) {
        hit::sendTouch(*o, event);
      }
    }
  } else {
    deliver(finger, event, nullptr);
  }
  fingers_.erase(id);
  if (phase == TouchPhase::Ended && !finger.fromKey) {
    tap(finger);
  }
}

void Input::deliver(Finger& finger, const TouchEvent& event,
                    std::vector<Ref<DisplayObject>>* reached) {
  std::vector<Ref<DisplayObject>> targets;
  if (finger.focus) {
    targets.push_back(finger.focus);
  } else if (finger.fromKey) {
    if (finger.only) {
      targets.push_back(finger.only);
    }
  } else {
    targets = touchTargets({event.x, event.y});
  }
  // The finger may be ended or moved by a listener; nothing below reads it again.
  for (const auto& target : targets) {
    DisplayObject* object = target.get();
    if (!object) {
      continue;
    }
    if (reached) {
      reached->push_back(target);
    }
    if (hit::sendTouch(*object, event)) {
      break;
    }
  }
}

void Input::tap(const Finger& finger) {
  if (blocked_ || !near(finger.xStart, finger.yStart, finger.x, finger.y) ||
      tick_ - finger.downTick > kTapTicks) {
    return;
  }
  const bool again =
      tick_ - lastTap_.tick <= kTapTicks && near(lastTap_.x, lastTap_.y, finger.x, finger.y);
  lastTap_ = {finger.x, finger.y, tick_, again ? lastTap_.count + 1 : 1};
  const TapEvent event{finger.x, finger.y, lastTap_.count, {}};
  for (const auto& target : hit::under(hitRoot(), {finger.x, finger.y}, hit::Kind::Tap)) {
    DisplayObject* object = target.get();
    if (object && hit::sendTap(*object, event)) {
      break;
    }
  }
}

void Input::setFocus(const Ref<DisplayObject>& target, std::int64_t finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) {
    it->second.focus = target;
  }
}

}  // namespace platform
