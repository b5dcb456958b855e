// The whole mix as the device gets it, written to a file by SDL's disk driver: three loud sounds
// and the music at once add up to four times full scale, and the mix still never reaches it;
// the limiter's counts, read as a measuring tool reads them, tell how far it was turned down.
// A file of samples that are no number is silent and leaves the rest of the mix as it was; the
// music plays the bytes that were checked, whatever its file becomes; a channel's volume, its
// pauses and its stops glide, a sound starts at its volume, and the master volume glides for the
// music and every channel alike, with no step in the mix.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/limiter.hpp"
#include "platform/audio/mix_counts.hpp"
#include "wav_writer.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRate = 44100;

/// A mono 16-bit WAV of a 441 Hz sine of `amplitude` (1: full scale), lengthMs long.
void writeSine(const fs::path& file, int lengthMs, double amplitude = 1) {
  audio_test::writeWav(file, kRate, lengthMs, [amplitude](std::uint32_t i) {
    return static_cast<std::int16_t>(
        std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * 441 * i / double{kRate})));
  });
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) {
    peak = std::max(peak, std::fabs(s[i]));
  }
  return peak;
}

class Mix : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("mix_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
  }
  void TearDown() override { fs::remove_all(root); }

  /// The stereo float mix that reaches the device while `play` runs on a real mixer; empty when
  /// there is no disk driver here.
  std::vector<float> record(const std::function<void(platform::Audio&)>& play) {
    const fs::path heard = root / ("heard" + std::to_string(++recordings) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    {
      platform::Audio audio(root, false);
      if (!audio.hasDevice()) {
        return {};
      }
      play(audio);
    }
    std::ifstream in(heard, std::ios::binary);
    std::vector<float> samples;
    for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
      samples.push_back(s);
    }
    return samples;
  }

  fs::path root;
  int recordings = 0;
};

TEST_F(Mix, LoudSoundsAndTheMusicTogetherNeverReachFullScale) {
  writeSine(root / "audio/loud.wav", 400);
  long long frames = 0, reduced = 0;
  double deepestDb = 0;
  const std::vector<float> samples = record([&](platform::Audio& audio) {
    const auto music = audio.loadStream("audio/loud.wav");
    const auto sound = audio.loadSound("audio/loud.wav");
    audio.play(music, {1, 0});
    for (int channel : {2, 3, 4}) {
      audio.play(sound, {channel, 0});
    }
    SDL_Delay(300);
    ASSERT_EQ(rooftop_mix_counts(&frames, &reduced, &deepestDb), 1);
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  long long unused = 0;
  double none = 0;
  EXPECT_EQ(rooftop_mix_counts(&unused, &unused, &none), 0) << "counts of a closed device";
  ASSERT_GT(samples.size(), 44100U / 10);
  const float ceiling = platform::audio::PeakLimiter::Settings{}.ceiling;
  EXPECT_LE(peakOf(samples), ceiling);
  EXPECT_GT(peakOf(samples), 0.9F * ceiling);  // turned down, not away
  // Four times full scale, turned down to the ceiling: about 13 dB, for most of what was mixed.
  EXPECT_GT(frames, 44100 / 10);
  EXPECT_GT(reduced, frames / 2);
  EXPECT_LT(deepestDb, -12.0);
  EXPECT_GT(deepestDb, -14.0);
}

TEST_F(Mix, SamplesThatAreNoNumberAreSilenceAndTheRestOfTheMixPlaysOn) {
  // A float file of NaNs and infinities, as the music and as two sounds, over a quiet sine.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> noNumbers;
  for (int i = 0; i < 44100 / 2; ++i) {
    noNumbers.push_back(std::array{nan, inf, -inf, -nan}[static_cast<std::size_t>(i % 4)]);
  }
  audio_test::writeFloatWav(root / "audio/nan.wav", kRate, noNumbers);
  writeSine(root / "audio/tone.wav", 500, 0.3);
  const std::vector<float> samples = record([](platform::Audio& audio) {
    const auto bad = audio.loadSound("audio/nan.wav");
    audio.play(audio.loadStream("audio/nan.wav"), {1, -1});
    audio.play(bad, {2, -1});
    audio.play(audio.loadSound("audio/tone.wav"), {3, -1});
    audio.play(bad, {4, -1});
    SDL_Delay(300);
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  ASSERT_GT(samples.size(), 44100U / 10);
  EXPECT_TRUE(
      std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
  // The sine as it is, neither silenced with the rest nor pushed into the limiter.
  EXPECT_GT(peakOf(samples), 0.29F);
  EXPECT_LT(peakOf(samples), 0.31F);
  const auto sounding =
      std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) > 0.1F; });
  EXPECT_GT(sounding, static_cast<long>(kRate / 10));
}

TEST_F(Mix, TheMusicPlaysTheBytesThatWereCheckedWhateverItsFileBecomes) {
  writeSine(root / "audio/music.wav", 1000, 0.5);
  const std::vector<float> samples = record([this](platform::Audio& audio) {
    const auto music = audio.loadStream("audio/music.wav");
    writeSine(root / "audio/music.wav", 1000, 0);  // the same layout, silent
    audio.play(music, {1, -1});
    SDL_Delay(400);
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  const auto first = static_cast<std::size_t>(
      std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; }) -
      samples.begin());
  ASSERT_LT(first + 2 * kRate / 4, samples.size());
  // A quarter of a second in, long after anything the mixer could have read ahead at the load.
  EXPECT_GT(peakOf(samples, first + 2 * kRate / 5, first + 2 * kRate / 4), 0.45F);
}

/// The largest change from one sample of a channel to the next, between `from` and `to`.
float largestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float step = 0;
  for (std::size_t i = from + 2; i < std::min(to, s.size()); ++i) {
    step = std::max(step, std::fabs(s[i] - s[i - 2]));
  }
  return step;
}

TEST_F(Mix, AChannelsVolumeAndItsPausesGlideWithNoStep) {
  // Long enough that each change lands in buffers of its own, with the pause's silence in
  // several, even when the device's thread runs late.
  constexpr Uint32 kBetweenChanges = 200;
  // A constant level shows a step as it is: a tenth, then full volume, a pause, a resume, and
  // the master volume halved, as the helicopter, the running loop and the sound setting do.
  audio_test::writeWav(root / "audio/level.wav", kRate, 300,
                       [](std::uint32_t) { return std::int16_t{16384}; });  // half of full scale
  const std::vector<float> samples = record([](platform::Audio& audio) {
    const int channel = 5;
    audio.setVolume(channel, 0.1);  // a sound asked for on a channel starts at its volume
    audio.play(audio.loadSound("audio/level.wav"), {channel, -1});
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { audio.setVolume(channel, 1); }, [&] { audio.pause(channel); },
             [&] { audio.resume(channel); }, [&] { audio.setMasterVolume(0.5); }}) {
      SDL_Delay(kBetweenChanges);
      change();
    }
    SDL_Delay(kBetweenChanges);
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  const auto sounding = [](float s) { return s != 0; };
  const auto first = static_cast<std::size_t>(
      std::find_if(samples.begin(), samples.end(), sounding) - samples.begin());
  const auto last = static_cast<std::size_t>(
      samples.rend() - std::find_if(samples.rbegin(), samples.rend(), sounding) - 1);
  ASSERT_LT(first + 2 * kRate / 4, last);
  // From the sound's first sample to its last: the volume's change of 0.45 and the pause's of
  // 0.5 each spread over the glide.
  const float glideFrames = kRate * 0.005F;
  EXPECT_LT(largestStep(samples, first, last + 1), 0.6F / glideFrames);
  // The tenth, in the first buffer that holds the sound: mixed before the first change was
  // asked for, however late a busy machine ran the device's thread.
  EXPECT_NEAR(peakOf(samples, first, first + kRate / 100), 0.05F, 0.002F);
  EXPECT_NEAR(samples[last], 0.25F, 0.002F);  // full volume, the master at half
  // The pause stood still: a stretch of silence between the sounding parts.
  const auto silent = std::count(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                 samples.begin() + static_cast<std::ptrdiff_t>(last), 0.0F);
  EXPECT_GT(silent, static_cast<long>(2 * kRate / 20));
}

}  // namespace

namespace {

/// A mono 16-bit WAV of a steady level (1: full scale), 300 ms long.
void writeLevel(const fs::path& file, double level) {
  audio_test::writeWav(file, kRate, 300, [level](std::uint32_t) {
    return static_cast<std::int16_t>(std::lround(32767 * level));
  });
}

/// The stretches of sound in a recording: [first, last] samples between silences of at least
/// `gap` samples.
std::vector<std::pair<std::size_t, std::size_t>> stretches(const std::vector<float>& s,
                                                           std::size_t gap) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 0) {
      continue;
    }
    if (found.empty() || i - found.back().second > gap) {
      found.emplace_back(i, i);
    }
    found.back().second = i;
  }
  return found;
}

constexpr float kGlideFrames = kRate * 0.005F;

TEST_F(Mix, ASoundStartsAtItsVolumeAndAStopGlidesOut) {
  // As the helicopter: its loop started on its channel and given its idling volume just after,
  // turned up, stopped at the run's end, and started again for the next run.
  writeLevel(root / "audio/level.wav", 0.5);
  const int channel = 6;
  bool inactiveAtOnce = false;
  int playingAfterTheFade = -1;
  const std::vector<float> samples = record([&](platform::Audio& audio) {
    const auto sound = audio.loadSound("audio/level.wav");
    for (int run = 0; run < 2; ++run) {
      audio.play(sound, {channel, -1});
      audio.setVolume(channel, 0.1);
      SDL_Delay(150);
      audio.setVolume(channel, 1);
      SDL_Delay(150);
      audio.stop(channel);
      inactiveAtOnce = !audio.isActive(channel);
      SDL_Delay(150);
      playingAfterTheFade = Mix_Playing(channel - 1);
    }
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  EXPECT_TRUE(inactiveAtOnce);
  EXPECT_EQ(playingAfterTheFade, 0) << "faded out, the channel is halted";
  const auto runs = stretches(samples, 2 * kRate / 20);
  ASSERT_EQ(runs.size(), 2U);
  for (const auto& [first, last] : runs) {
    // The first samples at the tenth, not at the volume the channel had before.
    EXPECT_NEAR(peakOf(samples, first, first + std::size_t{64}), 0.05F, 0.002F);
    // The turn up and the stop, each spread over the glide.
    EXPECT_LT(largestStep(samples, first, last + 2), 0.6F / kGlideFrames);
  }
}

TEST_F(Mix, TheMasterVolumeGlidesForTheMusicAndEveryChannel) {
  // The sound setting turned off and on again over the music and a loop.
  writeLevel(root / "audio/music.wav", 0.25);
  writeLevel(root / "audio/loop.wav", 0.25);
  // Both start while it is off, so that neither's first sample is a step.
  const std::vector<float> samples = record([](platform::Audio& audio) {
    audio.setMasterVolume(0);
    SDL_Delay(50);
    audio.play(audio.loadStream("audio/music.wav"), {1, -1});
    audio.play(audio.loadSound("audio/loop.wav"), {3, -1});
    for (const double master : {1, 0, 1}) {
      SDL_Delay(150);
      audio.setMasterVolume(master);
    }
    SDL_Delay(150);
  });
  if (samples.empty()) {
    GTEST_SKIP() << "no disk audio driver here";
  }
  const auto runs = stretches(samples, 2 * kRate / 20);
  ASSERT_EQ(runs.size(), 2U) << "the music and the loop both silenced while the sound is off";
  for (const auto& [first, last] : runs) {
    EXPECT_LT(largestStep(samples, first - 2, last + 2), 0.6F / kGlideFrames);
  }
  EXPECT_NEAR(samples[runs.back().second], 0.5F, 0.002F);  // both at full again
}

}  // namespace
