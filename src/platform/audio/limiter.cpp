#include "platform/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

constexpr double kLookAheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.15;
// A gain below this turns the mix down by more than 1 dB: enough to be heard as a dip.
const double kAudibleCut = std::pow(10.0, -1.0 / 20);

}  // namespace

PeakLimiter::Settings PeakLimiter::forRate(int rate, int channels) {
  Settings s;
  s.channels = std::max(1, channels);
  s.lookAhead = std::max(1, static_cast<int>(std::lround(rate * kLookAheadSeconds)));
  s.releaseFrames = std::max(1, static_cast<int>(std::lround(rate * kReleaseSeconds)));
  return s;
}

PeakLimiter::PeakLimiter(Settings settings)
    : settings_(settings),
      delayed_(static_cast<std::size_t>(settings.lookAhead * settings.channels), 0.0F),
      minima_(static_cast<std::size_t>(settings.lookAhead)),
      targets_(static_cast<std::size_t>(settings.lookAhead), 1.0),
      targetSum_(settings.lookAhead) {}

double PeakLimiter::neededGain(const float* frame) const {
  float peak = 0;
  for (int c = 0; c < settings_.channels; ++c) {
    peak = std::max(peak, std::fabs(frame[c]));
  }
  return peak > settings_.ceiling ? static_cast<double>(settings_.ceiling) / peak : 1.0;
}

double PeakLimiter::slidingMinimum(double needed) {
  const std::size_t size = minima_.size();
  if (minCount_ > 0 && minima_[minFront_].frame <= frame_ - settings_.lookAhead) {
    minFront_ = (minFront_ + 1) % size;  // out of the window
    --minCount_;
  }
  // A held gain at least as large as the new one can never be the least again.
  while (minCount_ > 0 && minima_[(minFront_ + minCount_ - 1) % size].gain >= needed) {
    --minCount_;
  }
  minima_[(minFront_ + minCount_) % size] = {needed, frame_};
  ++minCount_;
  return minima_[minFront_].gain;
}

void PeakLimiter::process(float* samples, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(settings_.channels);
  const auto lookAhead = static_cast<std::size_t>(settings_.lookAhead);
  const double release = 1.0 / settings_.releaseFrames;
  for (std::size_t f = 0; f < frames; ++f, ++frame_) {
    float* in = samples + f * channels;
    target_ = std::min(slidingMinimum(neededGain(in)), target_ + release);
    // The gain is the mean of the last lookAhead targets: each of them is at most the gain the
    // oldest held frame needs, since each window of the minimum covered that frame.
    const std::size_t slot = static_cast<std::size_t>(frame_) % lookAhead;
    targetSum_ += target_ - targets_[slot];
    targets_[slot] = target_;
    if (slot == lookAhead - 1) {  // sums again from scratch now and then, so no rounding piles up
      targetSum_ = 0;
      for (double t : targets_) {
        targetSum_ += t;
      }
    }
    gain_ = std::min(1.0, targetSum_ / static_cast<double>(lookAhead));
    reduced_ += gain_ < kAudibleCut ? 1 : 0;
    leastGain_ = std::min(leastGain_, gain_);
    float* held = delayed_.data() + slot * channels;
    std::copy(in, in + channels, held);
    const float* out = delayed_.data() + ((slot + 1) % lookAhead) * channels;
    for (std::size_t c = 0; c < channels; ++c) {
      in[c] = static_cast<float>(out[c] * gain_);
    }
  }
  framesOut_.store(frame_, std::memory_order_relaxed);
  reducedOut_.store(reduced_, std::memory_order_relaxed);
  leastGainOut_.store(leastGain_, std::memory_order_relaxed);
}

PeakLimiter::Counts PeakLimiter::counts() const {
  return {framesOut_.load(std::memory_order_relaxed), reducedOut_.load(std::memory_order_relaxed),
          20 * std::log10(leastGainOut_.load(std::memory_order_relaxed))};
}

}  // namespace platform::audio
