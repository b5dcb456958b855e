#include "platform/audio/sound_file.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/files.hpp"

namespace platform::audio {
namespace {

constexpr int kFloatEncoding = 3;
constexpr std::size_t kFloatBytes = 4;
constexpr std::uint32_t kExponentBits = 0x7f800000;

/// A little-endian float whose exponent bits are all set is an infinity or a NaN: each one
/// becomes 0, whatever the byte order of this machine.
void silenceNonNumbers(std::vector<char>& bytes, const WavHeader& h) {
  if (h.encoding != kFloatEncoding) {
    return;
  }
  char* data = bytes.data() + h.dataOffset;
  for (std::uint64_t at = 0; at + kFloatBytes <= h.dataBytes; at += kFloatBytes) {
    std::uint32_t v = 0;
    for (std::size_t i = kFloatBytes; i-- > 0;) {
      v = v << 8 | static_cast<unsigned char>(data[at + i]);
    }
    if ((v & kExponentBits) == kExponentBits) {
      std::memset(data + at, 0, kFloatBytes);
    }
  }
}

}  // namespace

SoundFile readSoundFile(const std::filesystem::path& file) {
  SoundFile sound;
  // A pipe or a folder is never opened: the one would wait for ever, the other fail unnamed.
  if (sound.fault = notAFile(file); !sound.fault.empty()) {
    return sound;
  }
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(file, error);
  if (error) {
    sound.fault = error.message();
    return sound;
  }
  if (size > kMaxSoundFileBytes) {
    sound.fault = "it is too large (" + std::to_string(size) + " bytes; at most " +
                  std::to_string(kMaxSoundFileBytes) + " are read)";
    return sound;
  }
  sound.bytes.resize(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(sound.bytes.data(), static_cast<std::streamsize>(size))) {
    sound.fault = "it cannot be read";
    return sound;
  }
  const WavCheck wav = checkWav(std::string_view(sound.bytes.data(), sound.bytes.size()));
  sound.header = wav.header;
  sound.fault = wav.fault;
  if (sound.fault.empty()) {
    silenceNonNumbers(sound.bytes, wav.header);
  }
  return sound;
}

}  // namespace platform::audio
