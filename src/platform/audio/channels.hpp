#pragma once
// The bookkeeping behind Audio: what was loaded and what each of the 32 channels holds. API
// channel n is mixer channel n - 1, except that a stream always plays as channel 1, where the
// music's own voice stands in for the mixer channel.

#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/device.hpp"

namespace platform::audio {

struct Sound {
  std::string file;
  bool stream = false;
  double lengthMs = -1;          ///< one pass; negative when unknown
  std::vector<char> bytes{};     ///< a stream's file, which the mixer reads as it plays
  std::vector<float> samples{};  ///< an effect in the device's format, which its chunk plays
  // After what they play, so that they are freed first.
  ChunkPtr chunk{};
  MusicPtr music{};
};

struct Channel {
  bool active = false;
  bool paused = false;
  bool music = false;  ///< the stream's voice, on channel 1
  int sound = 0;       ///< index + 1 in the sound list
  double volume = 1;
  double remainingMs = std::numeric_limits<double>::infinity();
};

class Channels {
 public:
  Channels(std::filesystem::path root, bool silent) : root_(std::move(root)), device_(silent) {}
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  Device& device() { return device_; }
  SoundId load(const std::string& file, bool stream);
  int play(SoundId id, PlayOptions options);
  void reserve(int count);
  void setMaster(double v);
  [[nodiscard]] double master() const { return master_; }
  void setVolume(int n, double v);
  [[nodiscard]] double volume(int n) const;
  void pause(int n);
  void resume(int n);
  void stop(int n);
  void rewind(SoundId stream);
  /// The channel's state after asking the mixer whether its sound has ended.
  const Channel& at(int n);
  void suspend();
  void resumeAll();
  [[nodiscard]] bool suspended() const { return suspended_; }
  void advance(double ms);
  [[nodiscard]] const std::string& fileOf(const Channel& c) const;

 private:
  [[nodiscard]] static bool valid(int n) { return n >= 1 && n <= kAudioChannels; }
  Channel& slot(int n) { return channels_[static_cast<std::size_t>(n - 1)]; }
  [[nodiscard]] const Channel& slot(int n) const {
    return channels_[static_cast<std::size_t>(n - 1)];
  }
  /// Reads and checks the file and has the device load it into `sound`; what went wrong, or
  /// empty.
  std::string loadInto(const std::string& file, bool stream, Sound& sound);
  int firstFree();
  void applyVolume(int n);
  void start(int n, int soundIndex, int loops, bool music);

  std::filesystem::path root_;
  Device device_;
  std::vector<Sound> sounds_;
  std::array<Channel, kAudioChannels> channels_{};
  int reserved_ = 0;
  double master_ = 1;
  bool suspended_ = false;
};

}  // namespace platform::audio
