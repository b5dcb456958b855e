/*
 * Works out how long a WAV file plays from its chunk headers alone: it walks the chunks, keeps the
 * byte rate from "fmt " and divides the size of "data" by it, reading no samples.
 */
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/audio/device.hpp"

namespace platform::audio {

namespace {

std::uint32_t readU32(std::istream& in) {
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

double wavLengthMs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char tag[4];
  if (!in.read(tag, 4) || std::string(tag, 4) != "RIFF") {
    return -1;
  }
  readU32(in);
  if (!in.read(tag, 4) || std::string(tag, 4) != "WAVE") {
    return -1;
  }
  std::uint32_t bytesPerSecond = 0;
  while (in.read(tag, 4)) {
    const std::uint32_t size = readU32(in);
    const std::string id(tag, 4);
    if (id == "fmt ") {
      in.seekg(8, std::ios::cur);
      bytesPerSecond = readU32(in);
      // Twelve bytes of the body are already behind; an odd-sized chunk is followed by a pad byte.
      in.seekg(size - 12 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // 88200 bytes at 44100 a second give 2000 ms.
      return bytesPerSecond ? 1000.0 * size / bytesPerSecond : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

}  // namespace platform::audio
