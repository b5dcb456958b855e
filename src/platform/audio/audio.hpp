#pragma once
// Sound: 32 channels, numbered 1 to 32. Each file is read once; sounds are converted whole to
// the device's format and the music is streamed from the bytes read. A
// reserved channel is never picked as a free one; a paused channel is not free either. A sound
// that lands on a free channel plays at full channel volume, whatever played there before. The
// master volume scales every channel, the music's included. A channel's volume, its pauses and
// its stops glide over a few milliseconds (glide.hpp), and a sound starts at the volume its
// channel is given as it starts; the music's own volume and pause take effect at once, and the
// master volume glides for the music and every channel alike. The channels and the music are
// added up unclamped and limited on their way to the device, so the mix never reaches full
// scale, however many loud sounds meet (device.hpp). With no sound device everything is
// accepted and nothing is heard, but every channel keeps the same state (file, volume, paused)
// as with a device, so state reports and tests see the same thing; the host says so once.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

inline constexpr int kAudioChannels = 32;

struct SoundId {
  int value = 0;
  [[nodiscard]] explicit operator bool() const { return value != 0; }
};

struct PlayOptions {
  int channel = 0;  ///< 0: the first free channel that is not reserved
  int loops = 0;    ///< extra repeats; -1 for ever
};

class Audio {
 public:
  /// silent: no device is opened (tests, playtest, a machine without sound).
  Audio(std::filesystem::path assetsRoot, bool silent);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  [[nodiscard]] bool hasDevice() const;
  /// A missing file, one whose header does not pass (wav_header.hpp), or a sound that would
  /// keep more than kMaxEffectBytes once converted (convert.hpp) gives an empty id and one
  /// console line.
  SoundId loadSound(const std::string& file);
  SoundId loadStream(const std::string& file);
  /// Returns the channel used, or 0 when none was free or the sound is unknown.
  int play(SoundId sound, PlayOptions options = {});
  void reserveChannels(int count);  ///< channels 1 to count
  void setMasterVolume(double v);
  [[nodiscard]] double masterVolume() const;
  void setVolume(int channel, double v);
  [[nodiscard]] double volume(int channel) const;
  void pause(int channel);   ///< 0: every channel
  void resume(int channel);  ///< 0: every channel
  void stop(int channel);    ///< 0: every channel; inactive at once, heard fading out
  void rewind(SoundId stream);
  [[nodiscard]] bool isActive(int channel) const;  ///< playing or paused
  [[nodiscard]] bool isPaused(int channel) const;
  /// For suspension, or while an alert blocks: stops time for every channel without changing
  /// what is paused; resumeAll lets each go on where it was.
  void suspend();
  void resumeAll();
  [[nodiscard]] bool suspended() const;
  /// Game time passing, once a tick. With no device this is what ends a sound once its length
  /// has passed; with a device the mixer's own playback decides.
  void advance(double ms);
  /// The file playing on each active channel, for the game's state report.
  [[nodiscard]] std::map<int, std::string> channelFiles() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
