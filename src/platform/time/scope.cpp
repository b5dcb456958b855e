/*
 * Passes each request on to the timers, tweens or listener lists it points to and notes the id
 * that comes back, so that cancelAll, which the destructor calls, can end whatever is still
 * running. The ids are the only link: moving a scope moves its ids, and the moved-from scope is
 * left with nothing to cancel.
 */
#include "platform/time/scope.hpp"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Forgets ids whose timer or tween has ended, so a long-lived scope does not grow without end.
template <class Id, class Pred>
void prune(std::vector<Id>& ids, Pred isActive) {
  // Goes on only at 64, 128, 256 and so on: 64 & 63 is 0, but 65 & 64 is not. Each check of an id
  // searches a whole list, so doing this at every add would cost far more.
  if (ids.size() < 64 || (ids.size() & (ids.size() - 1)) != 0) {
    return;
  }
  std::erase_if(ids, [&](Id id) { return !isActive(id); });
}

template <class Id>
void forget(std::vector<Id>& ids, Id id) {
  std::erase(ids, id);
}

}  // namespace

Scope::Scope(Scope&& other) noexcept
    : timers_(other.timers_),
      tweens_(other.tweens_),
      frames_(other.frames_),
      events_(other.events_),
      timerIds_(std::move(other.timerIds_)),
      tweenIds_(std::move(other.tweenIds_)),
      frameIds_(std::move(other.frameIds_)),
      eventIds_(std::move(other.eventIds_)) {
  // The moved-from scope must hold no ids, or its destructor would cancel what now belongs to this
  // one.
  other.timerIds_.clear();
  other.tweenIds_.clear();
  other.frameIds_.clear();
  other.eventIds_.clear();
}

Scope& Scope::operator=(Scope&& other) noexcept {
  if (this == &other) {
    return *this;
  }
  // Must come before the pointers change, because the old ids mean something only to the objects
  // that gave them out.
  cancelAll();
  timers_ = other.timers_;
  tweens_ = other.tweens_;
  frames_ = other.frames_;
  events_ = other.events_;
  timerIds_ = std::exchange(other.timerIds_, {});
  tweenIds_ = std::exchange(other.tweenIds_, {});
  frameIds_ = std::exchange(other.frameIds_, {});
  eventIds_ = std::exchange(other.eventIds_, {});
  return *this;
}

TimerId Scope::after(double delayMs, std::function<void()> fn, int iterations) {
  prune(timerIds_, [this](TimerId id) { return timers_->isActive(id); });
  const TimerId id = timers_->after(delayMs, std::move(fn), iterations);
  timerIds_.push_back(id);
  return id;
}

TweenId Scope::to(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options) {
  prune(tweenIds_, [this](TweenId id) { return tweens_->isActive(id); });
  const TweenId id = tweens_->to(target, props, std::move(options));
  tweenIds_.push_back(id);
  return id;
}

TweenId Scope::value(double from, double to, std::function<void(double)> setter,
                     TweenOptions options) {
  prune(tweenIds_, [this](TweenId id) { return tweens_->isActive(id); });
  const TweenId id = tweens_->value(from, to, std::move(setter), std::move(options));
  tweenIds_.push_back(id);
  return id;
}

ListenerId Scope::onFrame(std::function<void(const FrameEvent&)> fn) {
  // Nothing is pruned here: a listener does not end by itself, so its id is kept until it is
  // cancelled.
  const ListenerId id = frames_->add(std::move(fn));
  frameIds_.push_back(id);
  return id;
}

ListenerId Scope::on(const std::string& event, std::function<void(const AppEvent&)> fn) {
  const ListenerId id = events_->on(event, std::move(fn));
  eventIds_.push_back(id);
  return id;
}

// The id is passed on without a look at timerIds_, so a timer started elsewhere is cancelled too;
// the overload for listeners acts only on this scope's own.
void Scope::cancel(TimerId id) {
  timers_->cancel(id);
  forget(timerIds_, id);
}

void Scope::cancel(TweenId id) {
  tweens_->cancel(id);
  forget(tweenIds_, id);
}

void Scope::cancel(ListenerId id) {
  // Frame and application listeners draw their ids from ranges that never meet.
  if (std::find(frameIds_.begin(), frameIds_.end(), id) != frameIds_.end()) {
    frames_->remove(id);
    forget(frameIds_, id);
  } else if (std::find(eventIds_.begin(), eventIds_.end(), id) != eventIds_.end()) {
    events_->remove(id);
    forget(eventIds_, id);
  }
}

void Scope::cancelAll() {
  // Taken out first: a cancelled callback cannot run, but the lists must be whole while we walk.
  for (const TimerId id : std::exchange(timerIds_, {})) {
    timers_->cancel(id);
  }
  // A tween cancelled here stops where it is: its fields keep their last values and a pending
  // onComplete is not called.
  for (const TweenId id : std::exchange(tweenIds_, {})) {
    tweens_->cancel(id);
  }
  for (const ListenerId id : std::exchange(frameIds_, {})) {
    frames_->remove(id);
  }
  for (const ListenerId id : std::exchange(eventIds_, {})) {
    events_->remove(id);
  }
}

}  // namespace platform
