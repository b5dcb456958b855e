#pragma once
// Sound files for the audio tests: mono 16-bit WAV files written sample by sample.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

namespace audio_test {

/// A mono 16-bit WAV of `lengthMs` at `rate` frames a second, sample i being sample(i).
inline void writeWav(const std::filesystem::path& file, std::uint32_t rate, int lengthMs,
                     const std::function<std::int16_t(std::uint32_t)>& sample) {
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(lengthMs) / 1000;
  const std::uint32_t data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + data);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(data);
  for (std::uint32_t i = 0; i < samples; ++i) {
    u16(static_cast<std::uint16_t>(sample(i)));
  }
}

}  // namespace audio_test
