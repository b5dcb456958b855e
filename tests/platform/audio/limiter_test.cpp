// The mix's limiter: nothing it lets out exceeds its ceiling, however loud the sum, between the
// samples included; what stays below passes untouched; the gain moves in ramps and comes back
// after a loud moment; how the mix is cut into buffers changes nothing; and a sample that is no
// number is silence.

#include "platform/audio/limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using platform::audio::PeakLimiter;

constexpr int kRate = 44100;
const PeakLimiter::Settings kSettings = PeakLimiter::forRate(kRate, 2);

/// Stereo frames of `seconds`, each channel the sum of sines of the given amplitudes.
std::vector<float> sines(double seconds, const std::vector<double>& amplitudes) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> s(2 * frames);
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < 2; ++c) {
      double v = 0;
      for (std::size_t k = 0; k < amplitudes.size(); ++k) {
        const double hertz = 220.0 * static_cast<double>(k + 1) + 110.0 * static_cast<double>(c);
        v +=
            amplitudes[k] * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(f) / kRate);
      }
      s[2 * f + c] = static_cast<float>(v);
    }
  }
  return s;
}

/// The limited mix, handed to the limiter in buffers of `buffer` frames (the last one shorter).
std::vector<float> limited(std::vector<float> s, std::size_t buffer,
                           std::vector<double>* gains = nullptr) {
  PeakLimiter limiter(kSettings);
  for (std::size_t f = 0; f < s.size() / 2; f += buffer) {
    const std::size_t n = std::min(buffer, s.size() / 2 - f);
    limiter.process(s.data() + 2 * f, n);
    if (gains) {
      gains->push_back(limiter.gain());
    }
  }
  return s;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    peak = std::max(peak, std::fabs(s[i]));
  }
  return peak;
}

TEST(PeakLimiter, NoSampleLeavesTheCeilingInBuffersOfAnySize) {
  // Three sines at full scale each meet in phase at three times full scale; a lone spike of
  // four times full scale falls on the last frame of a 1024-frame buffer, one on the first;
  // then a loud swell fades smoothly, so that each frame needs a little less cut than the last.
  std::vector<float> loud = sines(0.5, {1.0, 1.0, 1.0});
  for (std::size_t frame : {1023U, 1024U, 5000U}) {
    loud[2 * frame + 1] = 4.0F;
  }
  for (std::size_t f = 0; f < 2000; ++f) {
    loud.insert(loud.end(), 2, static_cast<float>(3.0 * std::exp(-static_cast<double>(f) / 400)));
  }
  ASSERT_GT(peakOf(loud), 2.9F);
  const std::vector<float> whole = limited(loud, loud.size() / 2);
  EXPECT_LE(peakOf(whole), kSettings.ceiling);
  EXPECT_GT(peakOf(whole), 0.95F * kSettings.ceiling);  // turned down, not away
  for (std::size_t buffer : {1U, 37U, 441U, 1024U, 4097U}) {
    EXPECT_EQ(limited(loud, buffer), whole) << "buffers of " << buffer << " frames";
  }
}

TEST(PeakLimiter, AMixBelowTheCeilingIsOnlyDelayed) {
  const std::vector<float> quiet = sines(0.2, {0.5, 0.3});
  ASSERT_LT(peakOf(quiet), kSettings.ceiling);
  const std::vector<float> out = limited(quiet, 512);
  const auto delay = static_cast<std::size_t>(2 * PeakLimiter(kSettings).delay());
  for (std::size_t i = 0; i < delay; ++i) {
    ASSERT_EQ(out[i], 0.0F) << i;
  }
  for (std::size_t i = delay; i < out.size(); ++i) {
    ASSERT_EQ(out[i], quiet[i - delay]) << i;
  }
}

TEST(PeakLimiter, TheGainRampsDownAndRecoversWithinTheReleaseTime) {
  // 100 ms at three times full scale, then a mix at half of it.
  const std::vector<float> loud = sines(0.1, {1.0, 1.0, 1.0});
  std::vector<float> s = loud;
  const std::vector<float> after = sines(0.5, {0.3, 0.2});
  s.insert(s.end(), after.begin(), after.end());
  std::vector<double> gains;
  const std::vector<float> out = limited(s, 1, &gains);
  EXPECT_LT(*std::min_element(gains.begin(), gains.end()), 0.35);
  // A ramp, never a step: the steepest fall spreads the deepest cut over the look-ahead.
  double steepest = 0;
  for (std::size_t f = 1; f < gains.size(); ++f) {
    steepest = std::max(steepest, gains[f - 1] - gains[f]);
  }
  EXPECT_LE(steepest, 1.0 / kSettings.lookAhead + 1e-9);
  // Still rising a third of the release time after the burst has gone out, back at 1 after it.
  const std::size_t burstOut = loud.size() / 2 + kSettings.lookAhead;
  EXPECT_LT(gains[burstOut + kSettings.releaseFrames / 3], 0.9);
  const std::size_t recovered = burstOut + kSettings.releaseFrames + kSettings.lookAhead;
  EXPECT_EQ(gains[recovered], 1.0);
  EXPECT_EQ(gains.back(), 1.0);
  const auto delay = static_cast<std::size_t>(2 * PeakLimiter(kSettings).delay());
  for (std::size_t i = 2 * recovered; i < out.size(); ++i) {
    ASSERT_EQ(out[i], s[i - delay]) << i;
  }
}

TEST(PeakLimiter, CountsTheFramesTurnedDownByMoreThanADecibel) {
  // Quiet, then a burst at twice full scale, then quiet again: the count is of the frames let
  // out whose gain was below -1 dB, the deepest cut the least gain, whatever the buffers.
  std::vector<float> s = sines(0.1, {0.3});
  const std::vector<float> loud = sines(0.05, {1.0, 1.0});
  s.insert(s.end(), loud.begin(), loud.end());
  const std::vector<float> after = sines(0.3, {0.3});
  s.insert(s.end(), after.begin(), after.end());
  std::vector<double> gains;
  limited(s, 1, &gains);
  const double cut = std::pow(10.0, -1.0 / 20);
  const auto reduced = std::count_if(gains.begin(), gains.end(), [&](double g) { return g < cut; });
  ASSERT_GT(reduced, kSettings.lookAhead);
  const double deepest = 20 * std::log10(*std::min_element(gains.begin(), gains.end()));
  ASSERT_LT(deepest, -3.0);
  for (std::size_t buffer : {1U, 441U, 1024U}) {
    PeakLimiter limiter(kSettings);
    std::vector<float> copy = s;
    for (std::size_t f = 0; f < copy.size() / 2; f += buffer) {
      limiter.process(copy.data() + 2 * f, std::min(buffer, copy.size() / 2 - f));
    }
    const PeakLimiter::Counts counts = limiter.counts();
    EXPECT_EQ(counts.frames, static_cast<long long>(s.size() / 2)) << buffer;
    EXPECT_EQ(counts.reduced, reduced) << buffer;
    EXPECT_NEAR(counts.deepestDb, deepest, 1e-9) << buffer;
  }
  PeakLimiter untouched(kSettings);
  std::vector<float> quiet = sines(0.2, {0.5, 0.3});
  untouched.process(quiet.data(), quiet.size() / 2);
  EXPECT_EQ(untouched.counts().reduced, 0);
  EXPECT_EQ(untouched.counts().deepestDb, 0.0);
}

/// The peak between the samples too, as a loudness meter finds it at four times the rate, here
/// with a longer windowed sinc than the limiter's own.
float truePeakOf(const std::vector<float>& s) {
  constexpr int kOver = 4, kHalf = 32;
  const std::size_t frames = s.size() / 2;
  float peak = peakOf(s);
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t n = kHalf; n + kHalf < frames; ++n) {
      for (int k = 1; k < kOver; ++k) {
        double v = 0;
        for (int j = -kHalf + 1; j <= kHalf; ++j) {
          const double t = static_cast<double>(k) / kOver - j;
          const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * t / kHalf) +
                                0.08 * std::cos(2 * std::numbers::pi * t / kHalf);
          v += s[2 * (n + static_cast<std::size_t>(j + kHalf) - kHalf) + c] * window *
               std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        }
        peak = std::max(peak, static_cast<float>(std::fabs(v)));
      }
    }
  }
  return peak;
}

TEST(PeakLimiter, TheCeilingHoldsBetweenTheSamplesToo) {
  // A tone at a quarter of the rate, its samples at 45 degrees: each sample 0.71 of its peak,
  // so that a sample peak of 0.85, under the ceiling, hides a true peak of 1.2. Then the same
  // with the sines of a pile-up, whose sample peaks the limiter turns down anyway.
  std::vector<float> quarter;
  for (std::size_t f = 0; f < 4410; ++f) {
    const double phase = std::numbers::pi / 2 * static_cast<double>(f) + std::numbers::pi / 4;
    quarter.insert(quarter.end(), 2, static_cast<float>(1.2 * std::sin(phase)));
  }
  ASSERT_LT(peakOf(quarter), kSettings.ceiling);
  ASSERT_GT(truePeakOf(quarter), 1.19F);
  std::vector<float> pile = sines(0.1, {0.9, 0.9, 0.9});
  for (std::size_t i = 0; i < pile.size(); ++i) {  // with a high partial, between the samples
    pile[i] += static_cast<float>(0.5 * std::sin(1.9 * static_cast<double>(i / 2)));
  }
  for (const auto& [name, s] : {std::pair{"quarter", quarter}, std::pair{"pile", pile}}) {
    SCOPED_TRACE(name);
    const std::vector<float> out = limited(s, 512);
    EXPECT_LE(truePeakOf(out), kSettings.ceiling);
    EXPECT_GT(truePeakOf(out), 0.95F * kSettings.ceiling);  // turned down, not away
  }
}

TEST(PeakLimiter, SamplesThatAreNoNumberComeOutAsSilence) {
  // NaNs and infinities in a quiet stretch and in one loud enough to be turned down: the mix
  // comes out as if each had been 0, every sample a number.
  std::vector<float> s = sines(0.1, {0.3});
  const std::vector<float> loud = sines(0.1, {1.0, 1.0});
  s.insert(s.end(), loud.begin(), loud.end());
  std::vector<float> zeros = s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::array<float, 4> bad = {nan, inf, -inf, -nan};
  for (const std::size_t start : {1000U, 4410U + 1000U}) {  // quiet, then loud
    for (std::size_t k = 0; k < 2 * bad.size(); ++k) {
      const std::size_t i = 2 * (start + 7 * k) + k % 2;
      s[i] = bad[k % bad.size()];
      zeros[i] = 0;
    }
  }
  const std::vector<float> out = limited(s, 441);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
  EXPECT_EQ(out, limited(zeros, 441));
}

}  // namespace
