#include "platform/audio/glide.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform::audio {

void Glide::setFormat(int rate, int channels) {
  channels_ = std::max(1, channels);
  step_ = static_cast<float>(1.0 / std::max(1.0, rate * kGlideSeconds));
}

bool Glide::startOn(int channel) {
  // The channel is silent: no effect runs on it, and registering takes the mixer's lock, which
  // hands the gain over to the mixer's thread.
  pausing_.store(false, std::memory_order_relaxed);
  gain_ = volume_.load(std::memory_order_relaxed);
  Mix_UnregisterEffect(channel, apply);  // left on a channel whose last play failed
  return Mix_RegisterEffect(channel, apply, nullptr, this) != 0;
}

void Glide::apply(int channel, void* stream, int bytes, void* self) {
  auto& glide = *static_cast<Glide*>(self);
  const auto frameBytes = static_cast<int>(sizeof(float)) * glide.channels_;
  glide.run(channel, static_cast<float*>(stream), bytes / frameBytes);
}

void Glide::run(int channel, float* samples, int frames) {
  const bool pausing = pausing_.load(std::memory_order_relaxed);
  const float target = pausing ? 0.0F : volume_.load(std::memory_order_relaxed);
  int f = 0;
  for (; f < frames; ++f) {
    gain_ = gain_ < target ? std::min(target, gain_ + step_) : std::max(target, gain_ - step_);
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
    std::for_each(frame, frame + channels_, [this](float& s) { s *= gain_; });
    if (pausing && gain_ == 0) {
      break;
    }
  }
  if (f == frames) {
    return;
  }
  // Faded out: the rest of this buffer is silence, and the channel pauses from the next one.
  // A resume asked meanwhile has cleared the flag, and then the channel plays on. Pausing only
  // marks the channel, and SDL's audio lock, which it takes, is a no-op on the audio thread.
  std::fill(samples + static_cast<std::ptrdiff_t>(f) * channels_,
            samples + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0F);
  if (pausing_.exchange(false, std::memory_order_relaxed)) {
    Mix_Pause(channel);
  }
}

}  // namespace platform::audio
