// A sound file, loaded as start-up loads the game's music and its sounds, with a real mixer: the
// same bytes as the music stream, played on channel 1 for ever, and as a sound loaded whole and
// played on a free channel, then mixed for a moment. A file that does not pass the header check
// is named and gives no sound; anything else that goes wrong is a fault.
//
// Closing a device waits for two of its buffers to drain, some 46 ms, so one device serves a run
// of inputs, each under names of its own, and is made anew after a while to bound what stays
// loaded. It writes to a file device that waits 1 ms between buffers instead of 23, so the
// mixer's thread mixes a few buffers of each input without keeping a core busy.

#include <SDL.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "entries.hpp"
#include "platform/audio/audio.hpp"
#include "scratch.hpp"

namespace fuzz {
namespace {

constexpr int kInputsPerDevice = 64;
/// Long enough for the mixer's thread to mix a few buffers.
constexpr Uint32 kMixMs = 5;

bool fastDevice() {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

struct Session {
  ScratchFolder scratch{"sound"};
  std::unique_ptr<platform::Audio> audio;
  int inputs = 0;

  platform::Audio& next() {
    if (inputs++ % kInputsPerDevice == 0) {
      audio.reset();
      audio = std::make_unique<platform::Audio>(scratch.fresh(), false);
      audio->reserveChannels(1);
    }
    return *audio;
  }
};

}  // namespace

void feedSound(std::string_view bytes) {
  static const bool deviceUp = fastDevice();
  static Session session;
  (void)deviceUp;
  platform::Audio& audio = session.next();
  const std::string number = std::to_string(session.inputs);
  const std::string musicFile = "audio/music-" + number + ".wav";
  const std::string soundFile = "audio/coin-" + number + ".wav";
  session.scratch.write(musicFile, bytes);
  session.scratch.write(soundFile, bytes);
  const platform::SoundId music = audio.loadStream(musicFile);
  const platform::SoundId sound = audio.loadSound(soundFile);
  audio.play(music, {1, -1});
  audio.play(sound);
  if ((music || sound) && audio.hasDevice()) {
    SDL_Delay(kMixMs);
  }
}

}  // namespace fuzz
