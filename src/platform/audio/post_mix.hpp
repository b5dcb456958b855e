#pragma once
// What the whole mix passes on its way to the device, once every channel and the music are added
// up: the master volume, then the peak limiter (limiter.hpp). The master volume is a gain on the
// whole mix, so it reaches the music as it reaches every channel, and like a channel's volume
// it glides over kGlideSeconds to each new value (glide.hpp), so the sound setting turned off
// fades the music and every channel out together; over a silent buffer it takes its new value
// at once, so a sound that starts after the setting was turned off is never heard. The limiter
// comes after it and so limits what is heard.
//
// The main thread sets the master volume, held in an atomic; the mixer's thread runs the rest.

#include <atomic>

#include "platform/audio/glide.hpp"
#include "platform/audio/limiter.hpp"

namespace platform::audio {

class PostMix {
 public:
  PostMix(int rate, int channels);

  void setMaster(float volume) { master_.store(volume, std::memory_order_relaxed); }
  [[nodiscard]] const PeakLimiter& limiter() const { return limiter_; }
  /// The mixer's post-mix hook; `self` is the PostMix.
  static void run(void* self, unsigned char* stream, int bytes);

 private:
  void process(float* samples, int frames);

  std::atomic<float> master_ = 1;
  Ramp ramp_;  ///< the mixer's thread's alone
  int channels_;
  PeakLimiter limiter_;
};

}  // namespace platform::audio
