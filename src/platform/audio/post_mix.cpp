/*
 * Brings the mixer's finished buffer to the master volume by a ramp, then passes it through the
 * limiter, all in place.
 */
#include "platform/audio/post_mix.hpp"

#include <algorithm>

namespace platform::audio {

// The limiter is made from the clamped channels_, which must therefore be declared before
// limiter_.
PostMix::PostMix(int rate, int channels)
    : channels_(std::max(1, channels)), limiter_(PeakLimiter::forRate(rate, channels_)) {
  ramp_.setRate(rate);
}

void PostMix::run(void* self, unsigned char* stream, int bytes) {
  auto& post = *static_cast<PostMix*>(self);
  const auto frameBytes = static_cast<int>(sizeof(float)) * post.channels_;
  post.process(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

void PostMix::process(float* samples, int frames) {
  const float target = master_.load(std::memory_order_relaxed);
  const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_);
  if (std::all_of(samples, samples + count, [](float s) { return s == 0; })) {
    ramp_.gain = target;                        // over silence, no step can be heard
  } else if (ramp_.gain != 1 || target != 1) {  // at full volume the mix passes as it is
    // At 44100 Hz a step is 1/220.5, so going from 1 to 0.5 takes 111 frames and may run on into
    // the next buffer.
    for (int f = 0; f < frames; ++f) {
      const float gain = ramp_.toward(target);
      float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
      std::for_each(frame, frame + channels_, [gain](float& s) { s *= gain; });
    }
  }
  // Silent buffers go through too: the limiter still holds earlier frames, which only come out as
  // new ones enter.
  limiter_.process(samples, static_cast<std::size_t>(frames));
}

}  // namespace platform::audio
