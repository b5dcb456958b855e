// The whole mix as the device gets it, written to a file by SDL's disk driver: three loud sounds
// and the music at once add up to four times full scale, and the mix still never reaches it;
// the limiter's counts, read as a measuring tool reads them, tell how far it was turned down.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/limiter.hpp"
#include "platform/audio/mix_counts.hpp"
#include "wav_writer.hpp"

namespace fs = std::filesystem;

namespace {

/// A mono 16-bit WAV of a full-scale sine, lengthMs long.
void writeLoudWav(const fs::path& file, int lengthMs) {
  constexpr std::uint32_t kRate = 44100;
  audio_test::writeWav(file, kRate, lengthMs, [](std::uint32_t i) {
    return static_cast<std::int16_t>(
        std::lround(32767 * std::sin(2 * std::numbers::pi * 441 * i / double{kRate})));
  });
}

TEST(Mix, LoudSoundsAndTheMusicTogetherNeverReachFullScale) {
  const fs::path root = fs::temp_directory_path() / ("mix_test_" + std::to_string(::getpid()));
  fs::create_directories(root / "audio");
  writeLoudWav(root / "audio/loud.wav", 400);
  const fs::path heard = root / "heard.raw";
  long long frames = 0, reduced = 0;
  double deepestDb = 0;
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  {
    platform::Audio audio(root, false);
    if (!audio.hasDevice()) {
      GTEST_SKIP() << "no disk audio driver here";
    }
    const auto music = audio.loadStream("audio/loud.wav");
    const auto sound = audio.loadSound("audio/loud.wav");
    audio.play(music, {1, 0});
    for (int channel : {2, 3, 4}) {
      audio.play(sound, {channel, 0});
    }
    SDL_Delay(300);
    ASSERT_EQ(rooftop_mix_counts(&frames, &reduced, &deepestDb), 1);
  }
  long long unused = 0;
  double none = 0;
  EXPECT_EQ(rooftop_mix_counts(&unused, &unused, &none), 0) << "counts of a closed device";
  std::ifstream in(heard, std::ios::binary);
  std::vector<float> samples;
  for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
    samples.push_back(s);
  }
  fs::remove_all(root);
  ASSERT_GT(samples.size(), 44100U / 10);
  float peak = 0;
  for (float s : samples) {
    peak = std::max(peak, std::fabs(s));
  }
  const float ceiling = platform::audio::PeakLimiter::Settings{}.ceiling;
  EXPECT_LE(peak, ceiling);
  EXPECT_GT(peak, 0.9F * ceiling);  // turned down, not away
  // Four times full scale, turned down to the ceiling: about 13 dB, for most of what was mixed.
  EXPECT_GT(frames, 44100 / 10);
  EXPECT_GT(reduced, frames / 2);
  EXPECT_LT(deepestDb, -12.0);
  EXPECT_GT(deepestDb, -14.0);
}

}  // namespace
