#include "platform/audio/device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/audio/audio.hpp"

namespace platform::audio {

namespace {

int mixerVolume(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

std::string checkReadable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::string() : std::string("no such file");
}

}  // namespace

Device::Device(bool silent) {
  if (silent) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kAudioChannels);
  open_ = true;
}

Device::~Device() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Device::loadChunk(const std::filesystem::path& file, Mix_Chunk** chunk) {
  if (!open_) return checkReadable(file);
  *chunk = Mix_LoadWAV(file.c_str());
  return *chunk ? std::string() : std::string(Mix_GetError());
}

std::string Device::loadMusic(const std::filesystem::path& file, Mix_Music** music) {
  if (!open_) return checkReadable(file);
  *music = Mix_LoadMUS(file.c_str());
  return *music ? std::string() : std::string(Mix_GetError());
}

void Device::free(Mix_Chunk* chunk, Mix_Music* music) {
  if (chunk) Mix_FreeChunk(chunk);
  if (music) Mix_FreeMusic(music);
}

bool Device::playChunk(int channel, Mix_Chunk* chunk, int loops) {
  return !open_ || Mix_PlayChannel(channel, chunk, loops) >= 0;
}

bool Device::playMusic(Mix_Music* music, int loops) {
  // The mixer counts plays for music (0 and 1 both play once), and repeats for chunks.
  return !open_ || Mix_PlayMusic(music, loops < 0 ? -1 : loops + 1) == 0;
}

void Device::setChunkVolume(int channel, double v) {
  if (open_) Mix_Volume(channel, mixerVolume(v));
}

void Device::setMusicVolume(double v) {
  if (open_) Mix_VolumeMusic(mixerVolume(v));
}

void Device::pause(int channel, bool music) {
  if (!open_) return;
  if (music) {
    Mix_PauseMusic();
  } else {
    Mix_Pause(channel);
  }
}

void Device::resume(int channel, bool music) {
  if (!open_) return;
  if (music) {
    Mix_ResumeMusic();
  } else {
    Mix_Resume(channel);
  }
}

void Device::halt(int channel, bool music) {
  if (!open_) return;
  if (music) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(channel);
  }
}

void Device::rewindMusic() {
  if (open_) Mix_RewindMusic();
}

void Device::reserve(int count) {
  if (open_) Mix_ReserveChannels(count);
}

bool Device::holds(int channel, bool music) const {
  if (!open_) return true;
  return music ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

}  // namespace platform::audio
