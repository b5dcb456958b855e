// The mix's limiter: nothing it lets out exceeds its ceiling, however loud the sum; what stays
// below passes untouched; the gain moves in ramps and comes back after a loud moment; and how
// the mix is cut into buffers changes nothing.

#include "platform/audio/limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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
  const auto delay = static_cast<std::size_t>(2 * (kSettings.lookAhead - 1));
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
  const auto delay = static_cast<std::size_t>(2 * (kSettings.lookAhead - 1));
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

}  // namespace
