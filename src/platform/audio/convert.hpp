#pragma once
// An effect converted to the device's format before the mixer is given it: interleaved 32-bit
// floats at the device's rate and channel count, made in one buffer of exactly the size the
// sound needs there and kept as the effect's only copy. The file's samples are decoded and
// resampled a block at a time, so loading needs no buffer beyond the file and the result.
//
// The bound on an effect is on those kept bytes, not on the file: a file is small at a low rate
// or in 8 bits and grows when converted, and what the game pays for is what it keeps.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/wav_header.hpp"

namespace platform::audio {

/// The device's sample format: always 32-bit float; rate and channels as it opened.
struct DeviceFormat {
  int rate = 44100;
  int channels = 2;
};

/// The most an effect may keep once converted: 20 MiB, some 59 s at 44100 frames a second in
/// two channels (55 s at 48000). The longest shipped effect keeps 0.9 MB; the music, which is
/// streamed instead, would keep 14.5 MB.
inline constexpr std::uint64_t kMaxEffectBytes = 20ULL << 20;

/// Frames that the sound's whole frames make at the device's rate.
std::uint64_t convertedFrames(const WavHeader& h, DeviceFormat format);
/// Bytes that the converted sound keeps: frames x channels x 4.
std::uint64_t convertedBytes(const WavHeader& h, DeviceFormat format);
/// Empty when the converted sound fits kMaxEffectBytes, else why not.
std::string checkConvertedSize(const WavHeader& h, DeviceFormat format);

struct Converted {
  std::vector<float> samples;  ///< convertedBytes(h, format) / 4 of them
  std::string fault;           ///< empty when converted
};

/// Converts the samples of a checked WAV file (`file` its whole bytes, `h` its header).
Converted convert(std::span<const char> file, const WavHeader& h, DeviceFormat format);

}  // namespace platform::audio
