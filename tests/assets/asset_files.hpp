#pragma once
// Readers for the headers and samples of the shipped files, with no library in between: a
// PNG's size from its IHDR chunk, a WAV's format and 16-bit samples from its RIFF chunks.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

inline std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
inline std::uint32_t littleEndian32(const unsigned char* p) {
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}
inline std::uint16_t littleEndian16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

/// The size in a PNG's header, or nothing when the file is missing or no PNG.
inline std::optional<Size> pngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
    return std::nullopt;
  }
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) {
    return std::nullopt;
  }
  if (std::string(head + 12, head + 16) != "IHDR") {
    return std::nullopt;
  }
  return Size{static_cast<int>(bigEndian32(head + 16)), static_cast<int>(bigEndian32(head + 20))};
}

struct Wav {
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  std::vector<std::int16_t> samples;  // interleaved; filled for 16-bit PCM only
};

/// The format and samples of a RIFF WAVE file, or nothing when it is missing or no WAVE.
inline std::optional<Wav> readWav(const std::filesystem::path& path) {
  const std::vector<unsigned char> b = readBytes(path);
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    return std::nullopt;
  }
  Wav wav;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::size_t length = littleEndian32(&b[at + 4]);
    const std::size_t body = at + 8;
    if (body + length > b.size()) {
      return std::nullopt;
    }
    if (id == "fmt " && length >= 16) {
      wav.format = littleEndian16(&b[body]);
      wav.channels = littleEndian16(&b[body + 2]);
      wav.sampleRate = static_cast<int>(littleEndian32(&b[body + 4]));
      wav.bits = littleEndian16(&b[body + 14]);
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      if (wav.format == 1 && wav.bits == 16) {
        for (std::size_t i = body; i + 1 < body + length; i += 2) {
          wav.samples.push_back(static_cast<std::int16_t>(littleEndian16(&b[i])));
        }
      }
      haveData = true;
    }
    at = body + length + (length & 1);
  }
  if (!haveFormat || !haveData) {
    return std::nullopt;
  }
  return wav;
}

}  // namespace assets_test
