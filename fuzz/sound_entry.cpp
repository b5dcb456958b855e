// A sound file, loaded as start-up loads the game's music and its sounds, with a real mixer on
// the dummy driver: the same bytes as the music stream, played on channel 1 for ever, and as a
// sound loaded whole and played on a free channel, then mixed for a moment. A file that does not
// pass the header check is named and gives no sound; anything else that goes wrong is a fault.

#include <SDL.h>
#include <stdlib.h>

#include "entries.hpp"
#include "platform/audio/audio.hpp"
#include "scratch.hpp"

namespace fuzz {
namespace {

const char* const kMusic = "audio/music.wav";
const char* const kSound = "audio/coin.wav";
/// Longer than one buffer of the device, so that the mixer's thread mixes what was started.
constexpr Uint32 kMixMs = 30;

}  // namespace

void feedSound(std::string_view bytes) {
  // A real mixer that reaches no speaker, whatever the machine has.
  static const bool dummyDriver = ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;
  static const ScratchFolder scratch("sound");
  (void)dummyDriver;
  const auto& root = scratch.fresh();
  scratch.write(kMusic, bytes);
  scratch.write(kSound, bytes);
  platform::Audio audio(root, false);
  const platform::SoundId music = audio.loadStream(kMusic);
  const platform::SoundId sound = audio.loadSound(kSound);
  audio.reserveChannels(1);
  audio.play(music, {1, -1});
  audio.play(sound);
  if ((music || sound) && audio.hasDevice()) {
    SDL_Delay(kMixMs);
  }
}

}  // namespace fuzz
