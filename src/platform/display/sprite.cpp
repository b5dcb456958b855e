// Sprites: named frame sequences of a sheet, advanced by game time.

#include <algorithm>
#include <cmath>

#include "platform/display/display.hpp"
#include "platform/display/objects.hpp"

namespace platform {

namespace {

int sequenceLength(const SpriteSequence& s) {
  return s.frames.empty() ? std::max(s.count, 1) : static_cast<int>(s.frames.size());
}

/// Frames in one pass: forward only, or forward and back without repeating either end.
int cycleLength(const SpriteSequence& s) {
  const int n = sequenceLength(s);
  return s.bounce && n > 1 ? 2 * n - 2 : n;
}

int frameAtStep(const SpriteSequence& s, int step) {
  const int n = sequenceLength(s);
  return step < n ? step + 1 : 2 * n - 1 - step;
}

}  // namespace

Sprite::Sprite(Display& display, std::shared_ptr<ImageSheet> sheet,
               std::vector<SpriteSequence> seqs)
    : DisplayObject(display), sheet_(std::move(sheet)), sequences_(std::move(seqs)) {
  display.trackSprite(*this);
}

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
  if (!s) return 1;
  const int i = std::clamp(frameInSequence_, 1, sequenceLength(*s));
  return s->frames.empty() ? s->start + i - 1 : s->frames[static_cast<std::size_t>(i - 1)];
}

double Sprite::width() const { return sheet_ ? sheet_->frameSize(sheetFrame()).x : 0; }

double Sprite::height() const { return sheet_ ? sheet_->frameSize(sheetFrame()).y : 0; }

void Sprite::setSequence(const std::string& name) {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name != name) continue;
    currentIndex_ = i;
    playing_ = false;
    setFrame(1);
    return;
  }
}

void Sprite::play() {
  const SpriteSequence* s = current();
  if (!s) return;
  if (s->loopCount > 0 && loopsDone_ >= s->loopCount) setFrame(1);
  playing_ = true;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int n) {
  const SpriteSequence* s = current();
  if (!s) return;
  frameInSequence_ = std::clamp(n, 1, sequenceLength(*s));
  loopsDone_ = 0;
  elapsedMs_ = 0;
  framesBefore_ = frameInSequence_ - 1;
}

void Sprite::advance(double dtMs) {
  const SpriteSequence* s = current();
  if (!playing_ || !s) return;
  const int n = sequenceLength(*s);
  const double frameMs = s->time > 0 ? s->time / n : 1000.0 / std::max(display().metrics().fps, 1);
  elapsedMs_ += dtMs;
  const auto steps =
      framesBefore_ + static_cast<long long>(std::floor(elapsedMs_ / frameMs + 1e-9));
  const int cycle = cycleLength(*s);
  loopsDone_ = static_cast<int>(steps / cycle);
  if (s->loopCount > 0 && loopsDone_ >= s->loopCount) {
    frameInSequence_ = frameAtStep(*s, cycle - 1);
    playing_ = false;
    return;
  }
  frameInSequence_ = frameAtStep(*s, static_cast<int>(steps % cycle));
}

}  // namespace platform
