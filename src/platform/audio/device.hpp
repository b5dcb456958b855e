#pragma once
// The sound device, when there is one. Every call is safe without a device and then does
// nothing, so the channel bookkeeping above it is the same in both cases. Channels here are the
// mixer's, 0 to 31; the music has a voice of its own. The channels and the music are added up
// unclamped and pass a peak limiter (limiter.hpp) on their way to the device, so that however
// many loud sounds meet, the mix is turned down for that moment instead of clipping.

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/audio/glide.hpp"

struct Mix_Chunk;
// The mixer's own tag, reserved name and all: the forward declaration must match its header.
typedef struct _Mix_Music Mix_Music;  // NOLINT(modernize-use-using,bugprone-reserved-identifier)

namespace platform::audio {

class PeakLimiter;

class Device {
 public:
  /// Opens the device unless silent; without one (or when it cannot be opened) stays closed.
  explicit Device(bool silent);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] bool isOpen() const { return open_; }
  /// Empty text when it loaded, else what went wrong. The bytes are a whole WAV file that its
  /// loader (Channels) has checked already; without a device nothing is loaded. A chunk is
  /// converted at once, while the music reads its bytes as it plays: they must outlive it.
  std::string loadChunk(std::span<const char> bytes, Mix_Chunk** chunk);
  std::string loadMusic(std::span<const char> bytes, Mix_Music** music);
  void free(Mix_Chunk* chunk, Mix_Music* music);

  bool playChunk(int channel, Mix_Chunk* chunk, int loops);
  bool playMusic(Mix_Music* music, int loops);
  void setChunkVolume(int channel, double v);
  void setMusicVolume(double v);
  void pause(int channel, bool music);
  void resume(int channel, bool music);
  void halt(int channel, bool music);
  void rewindMusic();
  void reserve(int count);
  /// Whether the mixer still holds a sound there (playing or paused).
  [[nodiscard]] bool holds(int channel, bool music) const;

 private:
  bool open_ = false;
  /// Each channel's volume and pauses, applied by the mixer's thread (glide.hpp); the mixer's
  /// own volume of every channel stays at full. The music has no such hook in the mixer: its
  /// volume and its pause still take effect at once.
  std::array<Glide, kAudioChannels> glides_;
  std::unique_ptr<PeakLimiter> limiter_;  ///< run by the mixer's thread while the device is open
};

}  // namespace platform::audio
