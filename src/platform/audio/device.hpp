#pragma once
// The sound device, when there is one. Every call is safe without a device and then does
// nothing, so the channel bookkeeping above it is the same in both cases. Channels here are the
// mixer's, 0 to 31; the music has a voice of its own. The channels and the music are added up
// unclamped and pass the master volume and a peak limiter (post_mix.hpp) on their way to the
// device, so that however many loud sounds meet, the mix is turned down for that moment instead
// of clipping. A chunk plays samples already in the device's format (convert.hpp), which its
// owner keeps for as long as the chunk lives.

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/audio/convert.hpp"
#include "platform/audio/glide.hpp"

struct Mix_Chunk;
// The mixer's own tag, reserved name and all: the forward declaration must match its header.
typedef struct _Mix_Music Mix_Music;  // NOLINT(modernize-use-using,bugprone-reserved-identifier)

namespace platform::audio {

class PostMix;

struct FreeChunk {
  void operator()(Mix_Chunk* chunk) const;
};
struct FreeMusic {
  void operator()(Mix_Music* music) const;
};
/// Freeing a chunk or a music stops it wherever it plays; the samples or bytes it plays must
/// outlive it.
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;
using MusicPtr = std::unique_ptr<Mix_Music, FreeMusic>;

class Device {
 public:
  /// Opens the device unless silent; without one (or when it cannot be opened) stays closed.
  explicit Device(bool silent);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  [[nodiscard]] bool isOpen() const { return open_; }
  /// The format the device opened in; without one, the format it asks for.
  [[nodiscard]] DeviceFormat format() const { return format_; }
  /// Each gives empty text when it loaded, else what went wrong; without a device nothing is
  /// loaded. A chunk plays the samples where they are. The music's bytes are a whole WAV file
  /// that its loader (Channels) has checked already, which the music reads as it plays.
  std::string loadChunk(std::span<const float> samples, ChunkPtr& chunk);
  std::string loadMusic(std::span<const char> bytes, MusicPtr& music);

  bool playChunk(int channel, Mix_Chunk* chunk, int loops);
  bool playMusic(Mix_Music* music, int loops);
  void setChunkVolume(int channel, double v);
  void setMusicVolume(double v);
  void setMaster(double v);
  void pause(int channel, bool music);
  void resume(int channel, bool music);
  /// A channel glides out and then halts (glide.hpp); the music halts at once.
  void halt(int channel, bool music);
  /// Every channel and the music at once, as the sound ends.
  void haltAll();
  void rewindMusic();
  void reserve(int count);
  /// Whether the mixer still holds a sound there (playing or paused).
  [[nodiscard]] bool holds(int channel, bool music) const;

 private:
  bool open_ = false;
  DeviceFormat format_;
  /// Each channel's volume and pauses, applied by the mixer's thread (glide.hpp); the mixer's
  /// own volume of every channel stays at full. The music has no such hook in the mixer: its
  /// volume and its pause still take effect at once.
  std::array<Glide, kAudioChannels> glides_;
  std::unique_ptr<PostMix> postMix_;  ///< run by the mixer's thread while the device is open
};

}  // namespace platform::audio
