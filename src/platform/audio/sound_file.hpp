#pragma once
// A sound file as the mixer is given it: read once, whole, into memory; checked there
// (wav_header.hpp); and handed on as those same bytes, so the file is opened once and what the
// mixer plays is what was checked, even if the file changes on disk meanwhile.
//
// A file is read only up to kMaxSoundFileBytes, which bounds the music, streamed from those
// bytes; an effect is bounded by what it keeps once converted (convert.hpp). Samples that are no
// number (a NaN or an infinity in a float file) are made silence here, so that one damaged sound
// is silent alone and never takes the mix with it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/wav_header.hpp"

namespace platform::audio {

/// Far above the music (3.6 MB); a minute of 8-channel float at 192000 frames a second is more.
inline constexpr std::uint64_t kMaxSoundFileBytes = 64ULL << 20;

struct SoundFile {
  std::vector<char> bytes;  ///< the whole file, its non-numbers silenced
  WavHeader header;
  std::string fault;  ///< empty when the file may be handed to the mixer
};

/// Reads and checks a sound file.
SoundFile readSoundFile(const std::filesystem::path& file);

}  // namespace platform::audio
