#include "platform/audio/device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio.hpp"
#include "platform/audio/mix_counts.hpp"
#include "platform/audio/post_mix.hpp"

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

/// While the device is being opened, the ALSA library's own complaints are kept off the console:
/// on a machine without a sound card it prints eight lines of its configuration's failures as
/// SDL tries it, before the host's one line that says the game runs silently. Its handler is the
/// library's global, set in the copy that SDL loads too; errors after the opening print again.
class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (library_ != nullptr) {
      setHandler_ = reinterpret_cast<SetHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
    }
    if (setHandler_ != nullptr) {
      setHandler_(ignore);
    }
  }
  ~QuietAlsa() {
    if (setHandler_ != nullptr) {
      setHandler_(nullptr);  // the library's own printing
    }
    if (library_ != nullptr) {
      ::dlclose(library_);
    }
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void ignore(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

}  // namespace

void FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void FreeMusic::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

Device::Device(bool silent) {
  if (silent) {
    return;
  }
  const QuietAlsa quiet;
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
  format_ = {rate, channels};
  for (Glide& glide : glides_) {
    glide.setFormat(rate, channels);
  }
  postMix_ = std::make_unique<PostMix>(rate, channels);
  Mix_SetPostMix(PostMix::run, postMix_.get());
  publishLimiter(&postMix_->limiter());
  Mix_AllocateChannels(kAudioChannels);
  open_ = true;
}

Device::~Device() {
  if (!open_) {
    return;
  }
  publishLimiter(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  haltAll();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Device::loadChunk(std::span<const float> samples, ChunkPtr& chunk) {
  if (!open_) {
    return {};
  }
  // The mixer plays the samples where they are and, since it did not allocate them, never
  // frees them.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<float*>(samples.data()));
  chunk.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size_bytes())));
  return chunk ? std::string() : std::string(Mix_GetError());
}

std::string Device::loadMusic(std::span<const char> bytes, MusicPtr& music) {
  if (!open_) {
    return {};  // silent: the file, checked by its loader, is not needed
  }
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  music.reset(Mix_LoadMUSType_RW(file, MUS_WAV, 1));
  return music ? std::string() : std::string(Mix_GetError());
}

bool Device::playChunk(int channel, Mix_Chunk* chunk, int loops) {
  if (!open_) {
    return true;
  }
  return glides_[static_cast<std::size_t>(channel)].startOn(channel) &&
         Mix_PlayChannel(channel, chunk, loops) >= 0;
}

bool Device::playMusic(Mix_Music* music, int loops) {
  // The mixer counts plays for music (0 and 1 both play once), and repeats for chunks.
  return !open_ || Mix_PlayMusic(music, loops < 0 ? -1 : loops + 1) == 0;
}

void Device::setChunkVolume(int channel, double v) {
  glides_[static_cast<std::size_t>(channel)].setVolume(static_cast<float>(std::clamp(v, 0.0, 1.0)));
}

void Device::setMusicVolume(double v) {
  if (open_) {
    Mix_VolumeMusic(mixerVolume(v));
  }
}

void Device::setMaster(double v) {
  if (open_) {
    postMix_->setMaster(static_cast<float>(std::clamp(v, 0.0, 1.0)));
  }
}

void Device::pause(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_PauseMusic();
  } else {
    glides_[static_cast<std::size_t>(channel)].pause();
  }
}

void Device::resume(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_ResumeMusic();
  } else {
    glides_[static_cast<std::size_t>(channel)].resume();
    Mix_Resume(channel);  // nothing to do when the glide had not yet paused it
  }
}

void Device::halt(int channel, bool music) {
  if (!open_) {
    return;
  }
  if (music) {
    Mix_HaltMusic();
  } else if (!glides_[static_cast<std::size_t>(channel)].stop()) {
    Mix_HaltChannel(channel);
  }
}

void Device::haltAll() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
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
