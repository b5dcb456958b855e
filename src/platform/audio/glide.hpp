#pragma once
// The gain of one mixer channel, moved in a short ramp rather than at once. The mixer applies a
// channel's volume from the next sample on, and pauses or halts a channel between two samples:
// a sound turned from a tenth to full volume, or a loop paused or stopped mid-wave, steps in the
// mix and is heard as a click. So the mixer's own volume of a channel stays at full, and this
// gain, run as the channel's effect on its samples, glides to each new value over kGlideSeconds;
// a pause glides to silence first and only then pauses the channel, a resume glides back up, and
// a stop glides to silence and then has the mixer halt the channel. A new sound starts at the
// volume its channel has when its first samples are mixed: there was nothing on its channel to
// step from, and a volume set just after the sound was started is its volume from the start.
//
// The main thread asks, the mixer's thread applies: what is asked is held in atomics, and the
// gain itself belongs to the effect.

#include <atomic>

namespace platform::audio {

inline constexpr double kGlideSeconds = 0.005;

/// A gain that moves to each target by at most `step` a frame.
struct Ramp {
  float gain = 1;
  float step = 1;

  /// The step for a glide over kGlideSeconds at `rate` frames a second.
  void setRate(int rate);
  /// The gain for the next frame, one step nearer `target`.
  float toward(float target) {
    gain = gain < target ? (target - gain < step ? target : gain + step)
                         : (gain - target < step ? target : gain - step);
    return gain;
  }
};

class Glide {
 public:
  /// Frames of the device at `rate` with `channels` samples each.
  void setFormat(int rate, int channels);
  /// Registers the effect on a channel about to play a new sound, which starts at the volume;
  /// a sound still fading out there is halted first. Returns false when the mixer refuses it.
  bool startOn(int channel);
  void setVolume(float volume) { volume_.store(volume, std::memory_order_relaxed); }
  /// Glides to silence, then pauses the channel.
  void pause() { pausing_.store(true, std::memory_order_relaxed); }
  /// Glides back to the volume (call before resuming the channel in the mixer).
  void resume() { pausing_.store(false, std::memory_order_relaxed); }
  /// Glides to silence, then has the mixer halt the channel. Returns false when the channel is
  /// paused or pausing, and so silent or nearly: it is then the caller's to halt at once.
  bool stop();

 private:
  static void apply(int channel, void* stream, int bytes, void* self);
  void run(int channel, float* samples, int frames);
  /// What is left of the buffer from frame `f` on is silence; the channel pauses or halts.
  void silenced(int channel, float* samples, int f, int frames);

  std::atomic<float> volume_ = 1;
  std::atomic<bool> pausing_ = false;  ///< paused, or gliding to it; only the main thread writes
  std::atomic<bool> stopping_ = false;
  // The mixer's thread's alone, once the channel plays.
  Ramp ramp_;
  bool started_ = false;  ///< the sound's first samples have been mixed
  bool halting_ = false;  ///< faded out after a stop; the mixer halts it at its next buffer
  int channels_ = 2;
};

}  // namespace platform::audio
