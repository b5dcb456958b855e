// The sounds stay below full scale, and the three that loop (the footsteps, the rotor and the
// music) end where they start, so that no click is heard at the turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/asset_files.hpp"
#include "screens/startup.hpp"

namespace assets_test {
namespace {

/// The size of the step a sample makes from the one before, and of the change of that step.
struct Steps {
  int step = 0, bend = 0;
};

Steps stepsAt(const std::vector<int>& s, std::size_t i) {
  return {std::abs(s[i] - s[i - 1]), std::abs(s[i] - 2 * s[i - 1] + s[i - 2])};
}

/// True when the turn from the last sample back to the first steps and bends no more than the
/// sound does just before and just after it: twice the largest of those, with a little slack
/// for near-silence. `channel` picks one channel of interleaved samples.
bool loopsSmoothly(const std::vector<std::int16_t>& samples, int channels, int channel) {
  constexpr std::size_t kNear = 64;  // samples looked at on each side of the turn
  std::vector<int> s;
  for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += channels) {
    s.push_back(samples[i]);
  }
  if (s.size() < 4 * kNear) {
    return false;
  }
  // The last kNear samples, then the first kNear, as the player hears them at the turn.
  std::vector<int> turn(s.end() - kNear, s.end());
  turn.insert(turn.end(), s.begin(), s.begin() + kNear);
  Steps local;
  for (std::size_t i = 2; i < turn.size(); ++i) {
    if (i == kNear || i == kNear + 1) {
      continue;  // steps that span the turn itself
    }
    const Steps here = stepsAt(turn, i);
    local.step = std::max(local.step, here.step);
    local.bend = std::max(local.bend, here.bend);
  }
  constexpr int kSlack = 64;
  for (std::size_t i : {kNear, kNear + 1}) {
    const Steps at = stepsAt(turn, i);
    if (at.step > 2 * local.step + kSlack || at.bend > 2 * local.bend + kSlack) {
      return false;
    }
  }
  return true;
}

std::vector<std::int16_t> sine(double hertz, double periods, double amplitude, double phase = 0) {
  const auto count = static_cast<std::size_t>(std::lround(periods * 44100 / hertz));
  std::vector<std::int16_t> s(count);
  for (std::size_t i = 0; i < count; ++i) {
    s[i] = static_cast<std::int16_t>(
        std::lround(amplitude * std::sin(phase + 2 * std::numbers::pi * hertz * i / 44100)));
  }
  return s;
}

TEST(LoopSeam, TellsAWholeNumberOfPeriodsFromACutOne) {
  EXPECT_TRUE(loopsSmoothly(sine(441, 20, 20000), 1, 0));
  EXPECT_TRUE(loopsSmoothly(sine(441, 20, 20000, 1.3), 1, 0));
  EXPECT_FALSE(loopsSmoothly(sine(441, 20.25, 20000), 1, 0));  // ends at a crest, starts at zero
  EXPECT_FALSE(loopsSmoothly(sine(441, 20.5, 20000), 1, 0));   // meets zero going the wrong way
  // Stereo: a left channel that loops cleanly does not hide a right one that clicks.
  const std::vector<std::int16_t> left = sine(980, 45, 20000), right = sine(441, 20.25, 20000);
  std::vector<std::int16_t> both;
  for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
    both.push_back(left[i]);
    both.push_back(right[i]);
  }
  EXPECT_TRUE(loopsSmoothly(both, 2, 0));
  EXPECT_FALSE(loopsSmoothly(both, 2, 1));
}

TEST(Sounds, NoneReachesFullScale) {
  std::vector<std::string> names(std::begin(screens::kSoundNames), std::end(screens::kSoundNames));
  names.push_back("music");
  for (const std::string& name : names) {
    const std::optional<Wav> wav = readWav("assets/audio/" + name + ".wav");
    ASSERT_TRUE(wav && wav->bits == 16) << name;
    int peak = 0;
    for (std::int16_t v : wav->samples) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    // 0.5 dB of headroom: a peak at or next to the largest sample is heard as clipping.
    EXPECT_LT(peak, 32768 * std::pow(10.0, -0.5 / 20)) << name << " peaks at " << peak;
  }
}

TEST(Sounds, LoopsEndWhereTheyStart) {
  for (const char* name : {"running", "heli", "music"}) {
    const std::optional<Wav> wav = readWav(std::string("assets/audio/") + name + ".wav");
    ASSERT_TRUE(wav && wav->bits == 16 && wav->channels > 0) << name;
    for (int channel = 0; channel < wav->channels; ++channel) {
      EXPECT_TRUE(loopsSmoothly(wav->samples, wav->channels, channel))
          << name << " clicks at its turn, channel " << channel;
    }
  }
}

}  // namespace
}  // namespace assets_test
