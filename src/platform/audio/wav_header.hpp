#pragma once
// The check that a sound file passes before the mixer is given it. The mixer (SDL_mixer 2.6.2)
// trusts what a header claims: a music file that claims no channels divides by zero inside it,
// and one that claims a rate of 1 Hz makes it ask for tens of gigabytes when the sound is
// converted whole. So the bytes of every sound and music file are checked here first, and only a
// plain WAV file whose header holds together reaches the mixer: RIFF, then a "fmt " chunk, then a
// "data" chunk that lies within the file; PCM of 8, 16, 24 or 32 bits, 32-bit float, A-law or
// mu-law, plain or in an extensible header; 1 to 8 channels; 8000 to 192000 frames a second; the
// block align and the byte rate that the rest of the header makes; loop points within the data and
// tags that are texts ending in a NUL, since the mixer reads both as they stand. Anything else, the
// other formats that the mixer would also take by their content included, is refused with what is
// wrong.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::audio {

inline constexpr int kMaxWavChannels = 8;
inline constexpr std::uint32_t kMinWavRate = 8000;
inline constexpr std::uint32_t kMaxWavRate = 192000;

/// What a checked header says.
struct WavHeader {
  int encoding = 0;  ///< 1 PCM, 3 float, 6 A-law, 7 mu-law (an extensible header's own code)
  int channels = 0;
  std::uint32_t rate = 0;
  int bits = 0;
  int blockAlign = 0;
  std::uint64_t dataOffset = 0;  ///< where the samples begin in the file
  std::uint64_t dataBytes = 0;

  /// One pass of the sound, in milliseconds.
  [[nodiscard]] double lengthMs() const;
};

/// Either the header of a file fit for the mixer, or why it is not (a phrase such as "its
/// header claims 0 channels", to follow the file's name).
struct WavCheck {
  WavHeader header;
  std::string fault;  ///< empty when the file passes
};

/// Checks the header and the chunk layout of a whole file's bytes; the samples are not looked at.
WavCheck checkWav(std::string_view bytes);

}  // namespace platform::audio
