#pragma once
// Sound files for the audio tests: mono WAV files written sample by sample, in 16 bits or in
// 32-bit float.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace audio_test {

/// Writes a mono WAV header for `dataBytes` of samples of `bits` each, in `encoding` (1: PCM,
/// 3: float); the samples follow.
inline void writeHeader(std::ofstream& out, std::uint32_t rate, std::uint16_t encoding,
                        std::uint16_t bits, std::uint32_t dataBytes) {
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto frameBytes = static_cast<std::uint16_t>(bits / 8);
  out << "RIFF";
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16), u16(encoding), u16(1), u32(rate), u32(rate * frameBytes), u16(frameBytes), u16(bits);
  out << "data";
  u32(dataBytes);
}

/// A mono 16-bit WAV of `lengthMs` at `rate` frames a second, sample i being sample(i).
inline void writeWav(const std::filesystem::path& file, std::uint32_t rate, int lengthMs,
                     const std::function<std::int16_t(std::uint32_t)>& sample) {
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(lengthMs) / 1000;
  std::ofstream out(file, std::ios::binary);
  writeHeader(out, rate, 1, 16, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const auto v = static_cast<std::uint16_t>(sample(i));
    out.write(reinterpret_cast<const char*>(&v), 2);
  }
}

/// A mono 32-bit float WAV at `rate` frames a second holding the samples as they are.
inline void writeFloatWav(const std::filesystem::path& file, std::uint32_t rate,
                          const std::vector<float>& samples) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 4);
  std::ofstream out(file, std::ios::binary);
  writeHeader(out, rate, 3, 32, data);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

}  // namespace audio_test
