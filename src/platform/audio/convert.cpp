/*
 * Turns a WAV file's PCM, float or G.711 samples into floats at the device's rate and channel
 * count. The size of the result is worked out from the header alone, so an effect that would be
 * too large can be refused before it is decoded. convert() allocates its output by that same
 * count, then decodes block by block, feeds an SDL audio stream and drains it after each block.
 * The header must have been checked beforehand: its rate and block size are divisors here, and its
 * offsets are used as they stand.
 */
#include "platform/audio/convert.hpp"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform::audio {

namespace {

constexpr int kFloat = 3;
constexpr int kALaw = 6;
constexpr int kMuLaw = 7;
constexpr std::size_t kBlockFrames = 4096;  // decoded at a time: small beside any sound
constexpr double kSampleScale = 32768.0;    // the 16-bit range that the G.711 codes expand to

// Begins with the last byte, the most significant: the bytes 34 12 (hex) give 0x1234. The result
// holds at most four bytes.
std::uint32_t littleEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes; i-- > 0;) {
    v = v << 8 | p[i];
  }
  return v;
}

/// G.711 A-law and mu-law, expanded to the 16-bit range.
int expandALaw(unsigned char code) {
  // A-law codes are stored with every other bit inverted; this restores the sign bit, three
  // segment bits and four step bits.
  code ^= 0x55;
  int t = (code & 0x0F) << 4;
  const int segment = (code & 0x70) >> 4;
  // Adds half a step, and above segment 0 also the leading bit that the code leaves out. 0xAA
  // becomes 0xFF: 240 + 264 = 504, shifted by 6 to 32256.
  t += segment == 0 ? 8 : 0x108;
  if (segment > 1) {
    t <<= segment - 1;
  }
  return (code & 0x80) != 0 ? t : -t;
}

int expandMuLaw(unsigned char code) {
  code = static_cast<unsigned char>(~code);
  // The bias 0x84 goes in before the shift and comes off after it. Code 0x00, complemented to
  // 0xFF, gives (120 + 132) << 7 = 32256, returned as -32124; code 0xFF gives 0.
  const int t = (((code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4);
  return (code & 0x80) != 0 ? 0x84 - t : t - 0x84;
}

/// One sample in the file's encoding as a float, full scale at 1; a non-number is silence.
float decode(const unsigned char* p, const WavHeader& h) {
  const int bytes = h.bits / 8;
  switch (h.encoding) {
    case kFloat: {
      // Reads four bytes whatever h.bits says, so float data must be 32-bit.
      const auto v = std::bit_cast<float>(littleEndian(p, 4));
      return std::isfinite(v) ? v : 0.0F;
    }
    case kALaw:
      return static_cast<float>(expandALaw(*p) / kSampleScale);
    case kMuLaw:
      return static_cast<float>(expandMuLaw(*p) / kSampleScale);
    default:  // PCM
      break;
  }
  if (bytes == 1) {  // 8-bit PCM is unsigned
    // 128 is the midpoint: 0 gives -1, 128 gives 0 and 255 just under 1.
    return static_cast<float>((*p - 128) / 128.0);
  }
  // Signed: the top byte's sign spreads over the rest.
  const auto top = static_cast<unsigned>(32 - 8 * bytes);
  // Moving the sample to the top of 32 bits lets each width share one divisor: 16-bit 0x8000
  // becomes 0x80000000, which is -1.
  const auto v = static_cast<std::int32_t>(littleEndian(p, bytes) << top);
  return static_cast<float>(v / 2147483648.0);
}

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

/// Moves what the stream holds into `out` from `filled` on, up to its end; the rest is dropped.
void drain(SDL_AudioStream* stream, std::vector<float>& out, std::size_t& filled) {
  for (int available = SDL_AudioStreamAvailable(stream); available > 0;
       available = SDL_AudioStreamAvailable(stream)) {
    const std::size_t room = (out.size() - filled) * sizeof(float);
    if (room == 0) {
      // The output is full, so the surplus is cleared rather than left to pile up in the stream.
      SDL_AudioStreamClear(stream);
      return;
    }
    // The smaller of the two keeps the write inside `out`, and fits an int because `available` is
    // one.
    const auto asked = static_cast<int>(std::min<std::size_t>(room, std::size_t(available)));
    const int got = SDL_AudioStreamGet(stream, out.data() + filled, asked);
    if (got <= 0) {
      return;
    }
    filled += static_cast<std::size_t>(got) / sizeof(float);
  }
}

}  // namespace

std::uint64_t convertedFrames(const WavHeader& h, DeviceFormat format) {
  const std::uint64_t frames = h.dataBytes / static_cast<std::uint64_t>(h.blockAlign);
  const auto rate = static_cast<std::uint64_t>(format.rate);
  // Half the divisor is added to round to the nearest frame: 100 frames from 44100 to 48000 make
  // 108.8, so 109, where plain division would give 108.
  return (frames * rate + h.rate / 2) / h.rate;
}

std::uint64_t convertedBytes(const WavHeader& h, DeviceFormat format) {
  return convertedFrames(h, format) * static_cast<std::uint64_t>(format.channels) * sizeof(float);
}

std::string checkConvertedSize(const WavHeader& h, DeviceFormat format) {
  const std::uint64_t bytes = convertedBytes(h, format);
  if (bytes <= kMaxEffectBytes) {
    return {};
  }
  const auto secondsAt = [&](std::uint64_t b) {
    const double perSecond = double(format.rate) * format.channels * sizeof(float);
    // Rounds to tenths in whole numbers: 12.5 seconds becomes 125, printed as 12 and 5.
    const long tenths = std::lround(10 * double(b) / perSecond);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
  };
  return "converted to the device's " + std::to_string(format.rate) + " frames a second in " +
         std::to_string(format.channels) + " channels it would keep " + std::to_string(bytes) +
         " bytes (" + secondsAt(bytes) + "), more than an effect may (" +
         std::to_string(kMaxEffectBytes) + " bytes, " + secondsAt(kMaxEffectBytes) + ")";
}

Converted convert(std::span<const char> file, const WavHeader& h, DeviceFormat format) {
  Converted result;
  const std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(h.channels), static_cast<int>(h.rate),
                         AUDIO_F32SYS, static_cast<Uint8>(format.channels), format.rate));
  if (!stream) {
    result.fault = SDL_GetError();
    return result;
  }
  // Sized once, up front: drain() takes this size as its limit.
  result.samples.assign(convertedBytes(h, format) / sizeof(float), 0.0F);
  const std::size_t frames = h.dataBytes / static_cast<std::uint64_t>(h.blockAlign);
  const auto channels = static_cast<std::size_t>(h.channels);
  const auto sampleBytes = static_cast<std::size_t>(h.bits / 8);
  const auto* data = reinterpret_cast<const unsigned char*>(file.data() + h.dataOffset);
  std::vector<float> block(kBlockFrames * channels);
  std::size_t filled = 0;
  for (std::size_t first = 0; first < frames; first += kBlockFrames) {
    // The last block may be short: 10000 frames go as 4096, 4096 and 1808.
    const std::size_t count = std::min(kBlockFrames, frames - first);
    for (std::size_t i = 0; i < count * channels; ++i) {
      block[i] = decode(data + (first * channels + i) * sampleBytes, h);
    }
    if (SDL_AudioStreamPut(stream.get(), block.data(),
                           static_cast<int>(count * channels * sizeof(float))) != 0) {
      result.fault = SDL_GetError();
      return result;
    }
    drain(stream.get(), result.samples, filled);
  }
  // The resampler holds back some input while it waits for more; without the flush the sound's
  // tail would be lost.
  SDL_AudioStreamFlush(stream.get());
  drain(stream.get(), result.samples, filled);
  return result;  // a frame the resampler did not make at the very end stays silent
}

}  // namespace platform::audio
