// Sprites: named frame sequences of a sheet, advanced by game time, and the events of their
// animation.

#include <algorithm>
#include <cmath>

#include "platform/display/display.hpp"
#include "platform/display/objects.hpp"
#include "platform/tick.hpp"

namespace platform {

namespace {

int sequenceLength(const SpriteSequence& s) {
  return s.frames.empty() ? std::max(s.count, 1) : static_cast<int>(s.frames.size());
}

/// Frames in one pass: forward only, or forward and back without repeating either end.
int cycleLength(const SpriteSequence& s) {
  const int n = sequenceLength(s);
  // Four frames bouncing take 6 steps: 1 2 3 4 3 2. A single frame is kept out of the formula,
  // which would give 0 and make the callers divide by zero.
  return s.bounce && n > 1 ? 2 * n - 2 : n;
}

// Expects a 0-based step within one cycle and gives a 1-based position. With n = 4, step 3 gives
// 4, then step 4 gives 8 - 1 - 4 = 3.
int frameAtStep(const SpriteSequence& s, int step) {
  const int n = sequenceLength(s);
  return step < n ? step + 1 : 2 * n - 1 - step;
}

/// How many times the far end (the step of frame n, where a bouncing sequence turns back) was
/// reached from step 0 to `step`.
long long turnsUpTo(const SpriteSequence& s, long long step) {
  const long long turn = sequenceLength(s) - 1;
  const long long cycle = cycleLength(s);
  // With n = 4 bouncing, the turn is step 3 of a cycle of 6: step 2 gives 5 / 6 = 0, step 3 gives
  // 1 and step 9 gives 2. Adding the cycle keeps the numerator from going negative.
  return (step - turn + cycle) / cycle;
}

bool stillListening(const DisplayObject& object, int id) {
  const auto& all = object.listeners();
  return std::any_of(all.begin(), all.end(), [id](const auto& l) { return l.id == id; });
}

}  // namespace

Sprite::Sprite(Display& display, std::shared_ptr<ImageSheet> sheet,
               std::vector<SpriteSequence> seqs)
    : DisplayObject(display), sheet_(std::move(sheet)), sequences_(std::move(seqs)) {
  display.trackSprite(*this);
}

// Pairs with trackSprite in the constructor, so the display does not keep tracking a destroyed
// sprite.
Sprite::~Sprite() { display().untrackSprite(*this); }

const SpriteSequence* Sprite::current() const {
  return currentIndex_ < sequences_.size() ? &sequences_[currentIndex_] : nullptr;
}

const std::string& Sprite::sequence() const {
  static const std::string none;
  return current() ? current()->name : none;
}

int Sprite::sheetFrame() const {
  const SpriteSequence* s = current();
  if (!s) {
    return 1;
  }
  const int i = std::clamp(frameInSequence_, 1, sequenceLength(*s));
  // Turns the position in the sequence into a 1-based sheet frame: start 5 at position 3 gives 7,
  // while an explicit list is indexed directly.
  return s->frames.empty() ? s->start + i - 1 : s->frames[static_cast<std::size_t>(i - 1)];
}

double Sprite::width() const { return sheet_ ? sheet_->frameSize(sheetFrame()).x : 0; }

double Sprite::height() const { return sheet_ ? sheet_->frameSize(sheetFrame()).y : 0; }

// Leaves the sprite stopped on frame 1 until play() is called. An unknown name changes nothing,
// and of duplicate names the first wins.
void Sprite::setSequence(const std::string& name) {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name != name) {
      continue;
    }
    currentIndex_ = i;
    playing_ = false;
    // Comes after the index changes, because setFrame clamps against the current sequence.
    setFrame(1);
    return;
  }
}

void Sprite::play() {
  const SpriteSequence* s = current();
  if (!s) {
    return;
  }
  // A run that has used up its loops starts over; a paused one resumes where it was.
  if (s->loopCount > 0 && loopsDone_ >= s->loopCount) {
    setFrame(1);
  }
  if (!playing_) {
    // Began is only noted here; the next advance() sends it.
    beganUntold_ = true;
  }
  playing_ = true;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int n) {
  const SpriteSequence* s = current();
  if (!s) {
    return;
  }
  frameInSequence_ = std::clamp(n, 1, sequenceLength(*s));
  loopsDone_ = 0;
  elapsedMs_ = 0;
  // Steps count from the sequence's start, so frame 3 begins with 2 steps already behind it and
  // elapsed time at zero.
  framesBefore_ = frameInSequence_ - 1;
}

int Sprite::addSpriteListener(SpriteListener listener) {
  Listener l;
  l.sprite = std::move(listener);
  return addListener(std::move(l));
}

void Sprite::advance(double dtMs) {
  if (!playing_ || !current()) {
    return;
  }
  if (beganUntold_) {
    beganUntold_ = false;
    send(SpriteEvent::Phase::Began);
    if (isRemoved() || !playing_ || !current()) {
      return;  // a listener stopped it
    }
  }
  // Looked up only after Began is sent, since a listener may have switched the sequence.
  const SpriteSequence* s = current();
  const int n = sequenceLength(*s);
  const double frameMs = s->time > 0 ? s->time / n : kTickMs;
  const auto stepAt = [&](double ms) {
    // Steps come from the total elapsed time, so fractions of a frame carry over between ticks.
    // The small addend keeps a sum that rounding left just under a frame boundary from losing that
    // step.
    return framesBefore_ + static_cast<long long>(std::floor(ms / frameMs + 1e-9));
  };
  const long long before = stepAt(elapsedMs_);
  elapsedMs_ += dtMs;
  const long long steps = stepAt(elapsedMs_);
  const int cycle = cycleLength(*s);
  loopsDone_ = static_cast<int>(steps / cycle);
  const bool ended = s->loopCount > 0 && loopsDone_ >= s->loopCount;
  if (ended) {
    // Holds the last step of the cycle, however far the tick overshot; the modulo below would wrap
    // a finished four-frame run back to frame 1.
    frameInSequence_ = frameAtStep(*s, cycle - 1);
    playing_ = false;
  } else {
    frameInSequence_ = frameAtStep(*s, static_cast<int>(steps % cycle));
  }
  // One call sends at most one step event, even when a long tick skips several frames. The state
  // is already updated, so a listener can safely restart the sprite.
  if (ended || steps != before) {
    send(phaseOf(before, steps, ended));
  }
}

SpriteEvent::Phase Sprite::phaseOf(long long from, long long to, bool ended) const {
  using Phase = SpriteEvent::Phase;
  const SpriteSequence& s = *current();
  const int cycle = cycleLength(s);
  if (ended) {
    return Phase::Ended;
  }
  // Loop outranks Bounce when one tick crosses both. With a cycle of 6, going from step 2 to 6
  // reports only Loop.
  if (to / cycle > from / cycle) {
    return Phase::Loop;
  }
  if (s.bounce && sequenceLength(s) > 1 && turnsUpTo(s, to) > turnsUpTo(s, from)) {
    return Phase::Bounce;
  }
  return Phase::Next;
}

void Sprite::send(SpriteEvent::Phase phase) {
  const auto& all = listeners();
  if (std::none_of(all.begin(), all.end(), [](const auto& l) { return bool(l.sprite); })) {
    return;
  }
  const SpriteEvent event{phase, ref<Sprite>(), sequence()};
  // A copy: a listener may add or remove listeners, or remove the sprite.
  const auto snapshot = all;
  for (const auto& listener : snapshot) {
    if (isRemoved()) {
      break;
    }
    // Checked against the live list, so a listener removed by an earlier one in this round is not
    // called.
    if (listener.sprite && stillListening(*this, listener.id)) {
      listener.sprite(event);
    }
  }
}

}  // namespace platform
