#pragma once
// The gain of one mixer channel, moved in a short ramp rather than at once. The mixer applies a
// channel's volume from the next sample on, and pauses a channel between two samples: a sound
// turned from a tenth to full volume, or a loop paused mid-wave, steps in the mix and is heard
// as a click. So the mixer's own volume of a channel stays at full, and this gain, run as the
// channel's effect on its samples, glides to each new value over kGlideSeconds; a pause glides
// to silence first and only then pauses the channel, and a resume glides back up. A new sound
// starts at the gain asked for: there was nothing on its channel to step from.
//
// The main thread asks, the mixer's thread applies: what is asked is held in atomics, and the
// gain itself belongs to the effect.

#include <atomic>

namespace platform::audio {

inline constexpr double kGlideSeconds = 0.005;

class Glide {
 public:
  /// Frames of the device at `rate` with `channels` samples each.
  void setFormat(int rate, int channels);
  /// Registers the effect on a channel about to play a new sound, which starts at the volume.
  /// Returns false when the mixer refuses it.
  bool startOn(int channel);
  void setVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
  /// Glides to silence, then pauses the channel.
  void pause() { pausing_.store(true, std::memory_order_relaxed); }
  /// Glides back to the volume (call before resuming the channel in the mixer).
  void resume() { pausing_.store(false, std::memory_order_relaxed); }

 private:
  static void apply(int channel, void* stream, int bytes, void* self);
  void run(int channel, float* samples, int frames);

  std::atomic<float> volume_ = 1;
  std::atomic<bool> pausing_ = false;
  float gain_ = 1;  ///< the mixer's thread's alone, once the channel plays
  float step_ = 1;  ///< the largest change of the gain from one frame to the next
  int channels_ = 2;
};

}  // namespace platform::audio
