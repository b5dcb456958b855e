/*
 * Moves fields of a display object, or a number given to a setter, from a start to an end in game
 * time. A new entry waits in the list until its begin time; from then on each update steps it: the
 * first step settles the start values and calls onStart, each step applies the eased progress, and
 * the one that reaches full progress calls onComplete. An entry that completes, is cancelled or
 * loses its object is marked done, and update erases it after the pass.
 */
#include "platform/time/tweens.hpp"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// The fields of a display object in the order of TweenProps.
struct Field {
  std::optional<double> TweenProps::*prop;
  double (DisplayObject::*get)() const;
  void (DisplayObject::*set)(double);
};

// read and apply know the fields by this table alone, so a field added to TweenProps is ignored
// until it has a row here.
const std::array kFields{
    Field{&TweenProps::x, &DisplayObject::x, &DisplayObject::setX},
    Field{&TweenProps::y, &DisplayObject::y, &DisplayObject::setY},
    Field{&TweenProps::alpha, &DisplayObject::alpha, &DisplayObject::setAlpha},
    Field{&TweenProps::xScale, &DisplayObject::xScale, &DisplayObject::setXScale},
    Field{&TweenProps::yScale, &DisplayObject::yScale, &DisplayObject::setYScale},
    Field{&TweenProps::rotation, &DisplayObject::rotation, &DisplayObject::setRotation},
};

// Fills exactly the fields that are set in which, so start and end hold the same set; apply relies
// on that when it reads start.
TweenProps read(const DisplayObject& object, const TweenProps& which) {
  TweenProps now;
  for (const auto& field : kFields) {
    if (which.*field.prop) {
      now.*field.prop = (object.*field.get)();
    }
  }
  return now;
}

}  // namespace

struct Tweens::Entry {
  TweenId id;
  Ref<DisplayObject> target;
  bool hasTarget = false;
  TweenProps start, end;
  bool startFromObject = true;  // to(): the start is read when the tween begins
  double from = 0, to = 0;
  std::function<void(double)> setter;
  TweenOptions options;
  double beginMs = 0;
  bool started = false;
  bool done = false;

  void apply(double eased) {
    if (!hasTarget) {
      if (setter) {
        setter(from + (to - from) * eased);
      }
      return;
    }
    // Looked up again although step has checked it, because onStart runs in between and may remove
    // the object.
    DisplayObject* object = target.get();
    if (!object) {
      return;
    }
    for (const auto& field : kFields) {
      if (!(end.*field.prop)) {
        continue;
      }
      // With x going from 10 to 50, an eased value of 0.25 gives 10 + 40 * 0.25 = 20. An eased
      // value above 1, as the elastic curve gives, carries the field past its end.
      const double a = *(start.*field.prop);
      (object->*field.set)(a + (*(end.*field.prop) - a) * eased);
    }
  }
};

TweenId Tweens::to(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options) {
  auto entry = std::make_shared<Entry>();
  entry->id = TweenId{nextId_++};
  entry->target = target;
  entry->hasTarget = true;
  entry->end = props;
  entry->options = std::move(options);
  entry->beginMs = clock_->ms() + std::max(0.0, entry->options.delayMs);
  entries_.push_back(entry);
  return entry->id;
}

TweenId Tweens::from(const Ref<DisplayObject>& target, TweenProps props, TweenOptions options) {
  DisplayObject* object = target.get();
  if (!object) {
    return to(target, props, std::move(options));
  }
  // Read before apply(0) below overwrites these fields: the present values are where the tween
  // ends.
  const TweenProps present = read(*object, props);
  const TweenId id = to(target, present, std::move(options));
  auto& entry = *entries_.back();
  entry.start = props;
  entry.startFromObject = false;
  // Shows the start at once, even if there is a delay. An object at x = 100 tweened from 0 jumps
  // to 0 here and later moves back to 100.
  entry.apply(0);
  return id;
}

TweenId Tweens::value(double from, double to, std::function<void(double)> setter,
                      TweenOptions options) {
  auto entry = std::make_shared<Entry>();
  entry->id = TweenId{nextId_++};
  entry->from = from;
  entry->to = to;
  entry->setter = std::move(setter);
  entry->options = std::move(options);
  entry->beginMs = clock_->ms() + std::max(0.0, entry->options.delayMs);
  entries_.push_back(entry);
  return entry->id;
}

void Tweens::cancel(TweenId id) {
  for (auto& entry : entries_) {
    if (entry->id == id) {
      // Only marked: step passes over a done entry, and update erases it.
      entry->done = true;
    }
  }
}

void Tweens::cancelTarget(const DisplayObject& target) {
  for (auto& entry : entries_) {
    if (entry->hasTarget && entry->target.lock().get() == &target) {
      entry->done = true;
    }
  }
}

bool Tweens::isActive(TweenId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->done; });
}

void Tweens::update() {
  const double now = clock_->ms();
  // A snapshot: callbacks may add tweens (they start next tick) or cancel any of them. Its
  // storage is kept from tick to tick, so that running tweens allocates nothing.
  auto snapshot = std::move(spare_);
  snapshot.assign(entries_.begin(), entries_.end());
  for (const auto& entry : snapshot) {
    step(*entry, now);
  }
  // Drops the shared pointers but keeps the storage; otherwise spare_ would keep finished entries
  // and their callbacks alive until the next update.
  snapshot.clear();
  spare_ = std::move(snapshot);
  std::erase_if(entries_, [](const auto& e) { return e->done; });
}

void Tweens::step(Entry& entry, double now) {
  if (entry.done || now < entry.beginMs) {
    return;
  }
  if (entry.hasTarget && !entry.target) {
    entry.done = true;  // its object was removed: it ends without a word
    return;
  }
  if (!entry.started) {
    entry.started = true;
    if (entry.hasTarget && entry.startFromObject) {
      // Read now and not in to(), so that a change made during the delay counts: if x has become
      // 30 by now, the tween starts from 30.
      entry.start = read(*entry.target.get(), entry.end);
    }
    if (entry.options.onStart) {
      entry.options.onStart();
    }
    // onStart may have cancelled this very tween, which must then leave its object alone.
    if (entry.done) {
      return;
    }
  }
  const double length = entry.options.timeMs;
  // 25 ms into a length of 100 gives 0.25. A length of zero or less gives 1, so the tween starts
  // and completes in one step and nothing is divided by zero.
  const double p = length <= 0 ? 1.0 : std::min(1.0, (now - entry.beginMs) / length);
  entry.apply(ease(entry.options.easing, p));
  // The second test covers a setter that cancels its own tween on the last step: onComplete is
  // then not called.
  if (p < 1 || entry.done) {
    return;
  }
  // Marked before the callback, so that isActive is already false for this tween inside
  // onComplete.
  entry.done = true;
  if (entry.options.onComplete) {
    entry.options.onComplete();
  }
}

std::size_t Tweens::active() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

}  // namespace platform
