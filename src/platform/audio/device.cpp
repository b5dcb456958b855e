#include "platform/audio/device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio.hpp"
#include "platform/audio/limiter.hpp"
#include "platform/audio/mix_counts.hpp"

namespace platform::audio {

namespace {

int mixerVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// The mix is made in floats, which the mixer adds without clamping, so that the limiter sees the
// sum as it is; SDL turns it into the device's own format after the limiter. The device may pick
// its rate and channels, never the sample format.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kChangesAllowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;

/// The mixer's post-mix hook: every channel and the music added up, before the device has it.
void limit(void* limiter, Uint8* stream, int bytes) {
  auto& l = *static_cast<PeakLimiter*>(limiter);
  const auto frameBytes = static_cast<std::size_t>(l.channels()) * sizeof(float);
  l.process(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / frameBytes);
}

}  // namespace

Device::Device(bool silent) {
  if (silent) {
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kChannels, kBufferFrames, nullptr,
                          kChangesAllowed) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  limiter_ = std::make_unique<PeakLimiter>(PeakLimiter::forRate(rate, channels));
  Mix_SetPostMix(limit, limiter_.get());
  publishLimiter(limiter_.get());
  Mix_AllocateChannels(kAudioChannels);
  open_ = true;
}

Device::~Device() {
  if (!open_) {
    return;
  }
  publishLimiter(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Device::loadChunk(const std::filesystem::path& file, Mix_Chunk** chunk) {
  if (!open_) {
    return {};  // silent: the file, checked by its loader, is not needed
  }
  *chunk = Mix_LoadWAV(file.c_str());
  return *chunk ? std::string() : std::string(Mix_GetError());
}

std::string Device::loadMusic(const std::filesystem::path& file, Mix_Music** music) {
  if (!open_) {
    return {};  // silent: the file, checked by its loader, is not needed
  }
  *music = Mix_LoadMUS(file.c_str());
  return *music ? std::string() : std::string(Mix_GetError());
}

void Device::free(Mix_Chunk* chunk, Mix_Music* music) {
  if (chunk) {
    Mix_FreeChunk(chunk);
  }
  if (music) {
    Mix_FreeMusic(music);
  }
}

bool Device::playChunk(int channel, Mix_Chunk* chunk, int loops) {
  return !open_ || Mix_PlayChannel(channel, chunk, loops) >= 0;
}

bool Device::playMusic(Mix_Music* music, int loops) {
  // The mixer counts plays for music (0 and 1 both play once), and repeats for chunks.
  return !open_ || Mix_PlayMusic(music, loops < 0 ? -1 : loops + 1) == 0;
}

void Device::setChunkVolume(int channel, double v) {
  if (open_) {
    Mix_Volume(channel, mixerVolume(v));
  }
}

void Device::setMusicVolume(double v) {
  if (open_) {
    Mix_VolumeMusic(mixerVolume(v));
  }
}

void Device::pause(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_PauseMusic();
  } else {
    Mix_Pause(channel);
  }
}

void Device::resume(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_ResumeMusic();
  } else {
    Mix_Resume(channel);
  }
}

void Device::halt(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(channel);
  }
}

void Device::rewindMusic() {
  if (open_) {
    Mix_RewindMusic();
  }
}

void Device::reserve(int count) {
  if (open_) {
    Mix_ReserveChannels(count);
  }
}

bool Device::holds(int channel, bool music) const {
  if (!open_) {
    return true;
  }
  return music ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

}  // namespace platform::audio
