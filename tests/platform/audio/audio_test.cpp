// Channel rules, with no device and with a real mixer on the dummy driver: both must keep the
// same state.

#include "platform/audio/audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "wav_writer.hpp"

namespace fs = std::filesystem;
using platform::Audio;
using platform::PlayOptions;

namespace {

/// A mono 16-bit WAV of silence, lengthMs long.
void writeWav(const fs::path& file, int lengthMs) {
  audio_test::writeWav(file, 22050, lengthMs, [](std::uint32_t) { return std::int16_t{0}; });
}

class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real mixer, but nothing reaches the speakers
    root = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    writeWav(root / "audio/music.wav", 2000);
    writeWav(root / "audio/short.wav", 300);
    writeWav(root / "audio/running.wav", 500);
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  void SetUp() override {
    if (!silent() && !Audio(root, false).hasDevice()) {
      GTEST_SKIP() << "no audio driver here";
    }
  }
  bool silent() const { return GetParam(); }
  /// Lets time pass: game time without a device, real time for the mixer.
  void wait(Audio& audio, int ms) {
    if (audio.hasDevice()) {
      SDL_Delay(static_cast<Uint32>(ms));
    } else {
      for (int t = 0; t < ms; t += 16) {
        audio.advance(16);
      }
    }
  }

  static fs::path root;
};

fs::path AudioTest::root;

TEST_P(AudioTest, OpensADeviceOnlyWhenAskedTo) {
  Audio audio(root, silent());
  EXPECT_EQ(audio.hasDevice(), !silent());
}

TEST_P(AudioTest, FreeChannelsSkipReservedAndPausedOnesAndStartAtFullVolume) {
  Audio audio(root, silent());
  const auto music = audio.loadStream("audio/music.wav");
  const auto sound = audio.loadSound("audio/running.wav");
  audio.reserveChannels(1);
  EXPECT_EQ(audio.play(music, {1, -1}), 1);
  EXPECT_EQ(audio.play(sound, {0, -1}), 2);
  EXPECT_EQ(audio.play(sound, {6, -1}), 6);
  audio.setVolume(3, 0.25);
  EXPECT_EQ(audio.play(sound, {0, -1}), 3);  // free: the earlier volume does not carry over
  EXPECT_DOUBLE_EQ(audio.volume(3), 1);
  audio.setVolume(6, 0.1);
  EXPECT_EQ(audio.play(sound, {6, -1}), 6);  // asked for by number: keeps its volume
  EXPECT_DOUBLE_EQ(audio.volume(6), 0.1);

  audio.pause(2);
  EXPECT_TRUE(audio.isActive(2));
  EXPECT_TRUE(audio.isPaused(2));
  EXPECT_EQ(audio.play(sound, {0, -1}), 4);  // paused is not free
  audio.stop(3);
  EXPECT_EQ(audio.play(sound, {0, -1}), 3);
  EXPECT_EQ(audio.channelFiles(), (std::map<int, std::string>{{1, "audio/music.wav"},
                                                              {2, "audio/running.wav"},
                                                              {3, "audio/running.wav"},
                                                              {4, "audio/running.wav"},
                                                              {6, "audio/running.wav"}}));
}

TEST_P(AudioTest, WhenEveryChannelIsBusyNoneIsPicked) {
  Audio audio(root, silent());
  const auto sound = audio.loadSound("audio/running.wav");
  audio.reserveChannels(1);
  for (int n = 2; n <= platform::kAudioChannels; ++n) {
    ASSERT_EQ(audio.play(sound, {0, -1}), n);
  }
  EXPECT_EQ(audio.play(sound), 0);
  EXPECT_EQ(audio.play(platform::SoundId{}), 0);
  EXPECT_EQ(audio.play(sound, {33, 0}), 0);
}

TEST_P(AudioTest, SoundsEndAfterTheirLoopsAndLoopMinusOneNeverEnds) {
  Audio audio(root, silent());
  const auto sound = audio.loadSound("audio/short.wav");
  EXPECT_EQ(audio.play(sound, {2, 1}), 2);   // 300 ms, twice
  EXPECT_EQ(audio.play(sound, {3, -1}), 3);  // for ever
  EXPECT_EQ(audio.play(sound, {4, 0}), 4);
  audio.pause(4);  // a paused sound does not run out
  wait(audio, 150);
  EXPECT_TRUE(audio.isActive(2));
  wait(audio, 1000);
  EXPECT_FALSE(audio.isActive(2));
  EXPECT_TRUE(audio.isActive(3));
  EXPECT_TRUE(audio.isActive(4));
  audio.resume(4);
  wait(audio, 600);
  EXPECT_FALSE(audio.isActive(4));
  EXPECT_EQ(audio.channelFiles(), (std::map<int, std::string>{{3, "audio/short.wav"}}));
}

TEST_P(AudioTest, ChannelOneControlsTheMusic) {
  Audio audio(root, silent());
  const auto music = audio.loadStream("audio/music.wav");
  audio.reserveChannels(1);
  ASSERT_EQ(audio.play(music, {1, -1}), 1);
  audio.setVolume(1, 0.5);
  audio.setMasterVolume(0.5);
  EXPECT_DOUBLE_EQ(audio.volume(1), 0.5);  // the channel's own volume, as set
  EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.5);
  const auto sound = audio.loadSound("audio/running.wav");
  ASSERT_EQ(audio.play(sound, {0, -1}), 2);
  audio.setVolume(2, 0.5);
  // The channel's own volume; the master's is the whole mix's, as a channel's is its glide's
  // (mix_test).
  if (audio.hasDevice()) {
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  }
  audio.setMasterVolume(0);
  EXPECT_DOUBLE_EQ(audio.volume(1), 0.5);
  EXPECT_DOUBLE_EQ(audio.masterVolume(), 0);
  audio.setMasterVolume(1);

  audio.pause(1);
  EXPECT_TRUE(audio.isPaused(1));
  if (audio.hasDevice()) {
    EXPECT_EQ(Mix_PausedMusic(), 1);
  }
  audio.resume(0);
  EXPECT_FALSE(audio.isPaused(1));
  if (audio.hasDevice()) {
    EXPECT_EQ(Mix_PausedMusic(), 0);
  }
  audio.rewind(music);
  EXPECT_TRUE(audio.isActive(1));
  audio.stop(1);
  EXPECT_FALSE(audio.isActive(1));
  if (audio.hasDevice()) {
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
}

TEST_P(AudioTest, SuspensionStopsTimeButKeepsWhatThePlayerPaused) {
  Audio audio(root, silent());
  const auto sound = audio.loadSound("audio/short.wav");
  audio.play(sound, {2, 0});
  audio.play(sound, {3, -1});
  audio.pause(3);
  audio.suspend();
  if (!audio.hasDevice()) {
    wait(audio, 500);
    EXPECT_TRUE(audio.isActive(2));
  } else {
    // A pause glides to silence before the mixer pauses the channel, in the device's thread,
    // which a busy machine may run late.
    for (int waited = 0; Mix_Paused(1) != 1 && waited < 2000; waited += 10) {
      SDL_Delay(10);
    }
    EXPECT_EQ(Mix_Paused(1), 1);
  }
  audio.resumeAll();
  EXPECT_FALSE(audio.isPaused(2));
  EXPECT_TRUE(audio.isPaused(3));
  if (audio.hasDevice()) {
    EXPECT_EQ(Mix_Paused(2), 1);
  }
}

TEST_P(AudioTest, AMissingFileGivesAnEmptyIdAndOneLine) {
  Audio audio(root, silent());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(audio.loadSound("audio/none.wav"));
  EXPECT_FALSE(audio.loadStream("audio/none.wav"));
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_THAT(console, testing::HasSubstr("audio/none.wav"));
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2);
  EXPECT_EQ(audio.loadSound("audio/short.wav").value, audio.loadSound("audio/short.wav").value);
}

TEST_P(AudioTest, AnEffectKeepsExactlyWhatConversionToTheDevicesFormatMakes) {
  // A tenth of a second at 192000 frames a second, 16-bit mono: 38 KB in the file, and at the
  // device's format its frames at the device's rate, each of its channels a 4-byte float.
  const std::uint32_t rate = 192000;
  audio_test::writeWav(root / "audio/fast.wav", rate, 100,
                       [](std::uint32_t) { return std::int16_t{1000}; });
  Audio audio(root, silent());
  const auto sound = audio.loadSound("audio/fast.wav");
  ASSERT_TRUE(sound);
  ASSERT_EQ(audio.play(sound, {5, -1}), 5);
  if (!audio.hasDevice()) {
    return;
  }
  int deviceRate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&deviceRate, &format, &channels), 1);
  const Mix_Chunk* chunk = Mix_GetChunk(4);
  ASSERT_NE(chunk, nullptr);
  const auto frames = static_cast<std::size_t>(deviceRate) / 10;
  EXPECT_EQ(chunk->alen, frames * static_cast<std::size_t>(channels) * 4);
  // And nothing beside it: the buffer is no larger than the samples it holds.
  EXPECT_LT(::malloc_usable_size(chunk->abuf), chunk->alen + 64);
}

TEST(AudioDevice, TheSoundLibrariesPrintNothingWhileTheDeviceIsSought) {
  // On a machine without a sound card the ALSA library prints its configuration's failures as
  // SDL tries it; the host's own line says what matters. With a card, it opens and says nothing.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  { Audio audio(fs::temp_directory_path(), false); }
  const std::string console = testing::internal::GetCapturedStderr();
  before ? ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(console, "");
}

INSTANTIATE_TEST_SUITE_P(SilentAndDevice, AudioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

}  // namespace
