#include "platform/audio/limiter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::audio {

namespace {

constexpr double kLookAheadSeconds = 0.002;
constexpr double kReleaseSeconds = 0.15;
// A gain below this turns the mix down by more than 1 dB: enough to be heard as a dip.
const double kAudibleCut = std::pow(10.0, -1.0 / 20);

constexpr int kTaps = 16;             // input frames that one point between two frames is made of
constexpr int kHalfTaps = kTaps / 2;  // frames on either side of the point
constexpr int kBetween = 3;           // points between two frames: four times the rate
// What the interpolation may miss of a meter's, whose filter differs: this one stays within
// 0.3 % of the sound up to 13 kHz at 44100 Hz, and a meter's within its own ripple.
constexpr float kBetweenAllowance = 1.005F;
using Phases = std::array<std::array<float, kTaps>, kBetween>;

/// The interpolation of a loudness meter's true peak: a windowed sinc for each point at 1/4,
/// 2/4 and 3/4 of the way from the eighth of sixteen frames to the ninth, each summing to 1.
const Phases& phases() {
  static const Phases table = [] {
    Phases p{};
    for (int k = 0; k < kBetween; ++k) {
      double sum = 0;
      for (int j = 0; j < kTaps; ++j) {
        const double t = (k + 1) / 4.0 + double(kHalfTaps - 1 - j);
        const double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / kHalfTaps);
        p[k][j] = static_cast<float>(sinc * window);
        sum += p[k][j];
      }
      for (float& tap : p[k]) {
        tap = static_cast<float>(tap / sum);
      }
    }
    return p;
  }();
  return table;
}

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
      history_(static_cast<std::size_t>(kTaps * settings.channels), 0.0F),
      between_(static_cast<std::size_t>(settings.channels), 0.0F),
      delayed_(static_cast<std::size_t>(settings.lookAhead * settings.channels), 0.0F),
      minima_(static_cast<std::size_t>(settings.lookAhead)),
      targets_(static_cast<std::size_t>(settings.lookAhead), 1.0),
      targetSum_(settings.lookAhead) {
  static_assert(kTaps == 2 * kTruePeakLead);
  phases();  // made here, not in the audio callback
}

const float* PeakLimiter::admit(const float* frame) {
  const auto channels = static_cast<std::size_t>(settings_.channels);
  std::copy(history_.begin() + static_cast<std::ptrdiff_t>(channels), history_.end(),
            history_.begin());
  // A sample that is no number is silence: it would pass the peak unseen and, multiplied by
  // any gain, reach the device as it is.
  std::transform(frame, frame + channels, history_.end() - static_cast<std::ptrdiff_t>(channels),
                 [](float v) { return std::isfinite(v) ? v : 0.0F; });
  return history_.data() + (kTruePeakLead - 1) * channels;
}

float PeakLimiter::peakBetween(std::size_t channel) const {
  const auto channels = static_cast<std::size_t>(settings_.channels);
  float peak = 0;
  for (const auto& taps : phases()) {
    float v = 0;
    for (std::size_t j = 0; j < taps.size(); ++j) {
      v += history_[j * channels + channel] * taps[j];
    }
    peak = std::max(peak, std::fabs(v));
  }
  return peak * kBetweenAllowance;
}

double PeakLimiter::neededGain() {
  const auto channels = static_cast<std::size_t>(settings_.channels);
  const float* entering = history_.data() + (kTruePeakLead - 1) * channels;
  float peak = 0;
  for (std::size_t c = 0; c < channels; ++c) {
    const float after = peakBetween(c);
    peak = std::max({peak, std::fabs(entering[c]), between_[c], after});
    between_[c] = after;  // the next frame's peak before it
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
    const float* entering = admit(in);
    target_ = std::min(slidingMinimum(neededGain()), target_ + release);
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
    std::copy(entering, entering + channels, held);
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
