#include "platform/audio/glide.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

// The mixer halts a channel whose time has expired at the start of its next buffer, before any
// effect runs: from inside an effect, where halting would remove the effect being run, this is
// its own way to end a sound.
constexpr int kHaltAfterMs = 1;

}  // namespace

void Ramp::setRate(int rate) {
  step = static_cast<float>(1.0 / std::max(1.0, rate * kGlideSeconds));
}

void Glide::setFormat(int rate, int channels) {
  channels_ = std::max(1, channels);
  ramp_.setRate(rate);
}

bool Glide::startOn(int channel) {
  // Halting (of a sound still fading out) and unregistering take the mixer's lock: afterwards
  // no effect runs on the channel, and registering again hands the state over to the mixer's
  // thread.
  Mix_HaltChannel(channel);
  Mix_UnregisterEffect(channel, apply);  // left on a channel whose last play failed
  pausing_.store(false, std::memory_order_relaxed);
  stopping_.store(false, std::memory_order_relaxed);
  started_ = false;
  halting_ = false;
  return Mix_RegisterEffect(channel, apply, nullptr, this) != 0;
}

bool Glide::stop() {
  if (pausing_.load(std::memory_order_relaxed)) {
    return false;
  }
  stopping_.store(true, std::memory_order_relaxed);
  return true;
}

void Glide::apply(int channel, void* stream, int bytes, void* self) {
  auto& glide = *static_cast<Glide*>(self);
  const auto frameBytes = static_cast<int>(sizeof(float)) * glide.channels_;
  glide.run(channel, static_cast<float*>(stream), bytes / frameBytes);
}

void Glide::run(int channel, float* samples, int frames) {
  const bool ending =
      pausing_.load(std::memory_order_relaxed) || stopping_.load(std::memory_order_relaxed);
  const float target = ending ? 0.0F : volume_.load(std::memory_order_relaxed);
  if (!started_) {
    ramp_.gain = target;
    started_ = true;
  }
  int f = 0;
  for (; f < frames && !(ending && ramp_.gain == 0); ++f) {
    const float gain = ramp_.toward(target);
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
    std::for_each(frame, frame + channels_, [gain](float& s) { s *= gain; });
  }
  if (f < frames) {
    silenced(channel, samples, f, frames);
  }
}

void Glide::silenced(int channel, float* samples, int f, int frames) {
  std::fill(samples + static_cast<std::ptrdiff_t>(f) * channels_,
            samples + static_cast<std::ptrdiff_t>(frames) * channels_, 0.0F);
  // Pausing and expiring only mark the channel, and SDL's audio lock, which they take, is a
  // no-op on the audio thread. A resume asked meanwhile has cleared the pause, and then the
  // channel plays on; a stop wins over a pause.
  if (stopping_.load(std::memory_order_relaxed)) {
    if (!halting_) {
      halting_ = true;
      Mix_ExpireChannel(channel, kHaltAfterMs);
    }
  } else if (pausing_.load(std::memory_order_relaxed)) {
    Mix_Pause(channel);
  }
}

}  // namespace platform::audio
