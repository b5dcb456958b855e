#pragma once
// Sound files for the audio tests: mono WAV files written sample by sample, in 16 bits or in
// 32-bit float.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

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

/// A mono 32-bit float WAV at `rate` frames a second holding the samples as they are.
inline void writeFloatWav(const std::filesystem::path& file, std::uint32_t rate,
                          const std::vector<float>& samples) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 4);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + data);
  out << "WAVEfmt ";
  u32(16), u16(3), u16(1), u32(rate), u32(rate * 4), u16(4), u16(32);
  out << "data";
  u32(data);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

}  // namespace audio_test
