#include "platform/audio/wav_header.hpp"

// Each fault of the mixer that a check below stands in front of was seen in SDL_mixer 2.6.2, the
// version the game is built with; once a later version mends one, its check may go.

#include <algorithm>
#include <string_view>

#include "platform/printable.hpp"

namespace platform::audio {
namespace {

constexpr std::uint64_t kRiffHeader = 12;  // "RIFF", its size, "WAVE"
constexpr std::uint64_t kChunkHeader = 8;  // the chunk's name and its size
constexpr std::uint64_t kPlainFmt = 16;
constexpr std::uint64_t kExtensibleFmt = 40;
constexpr std::uint64_t kSamplerHead = 36;  // up to and with the count of its loops
constexpr std::uint64_t kSamplerLoop = 24;
constexpr int kExtensible = 0xfffe;
constexpr int kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7;
/// What follows the encoding's code in an extensible header's sub-format.
constexpr std::string_view kSubFormatTail{
    "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14};

std::uint32_t le(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t v = 0;
  for (std::size_t i = width; i-- > 0;) {
    v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return v;
}

/// The bytes of a file at an offset. Every span asked for lies within a chunk whose size was
/// checked against the file's, so none is cut short.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  [[nodiscard]] std::uint64_t size() const { return bytes_.size(); }
  [[nodiscard]] std::string_view at(std::uint64_t offset, std::uint64_t count) const {
    const auto from = static_cast<std::size_t>(std::min<std::uint64_t>(offset, size()));
    return bytes_.substr(from, static_cast<std::size_t>(count));
  }

 private:
  std::string_view bytes_;
};

/// A chunk's or a tag's name as it may be printed: the four bytes are the file's own.
std::string named(std::string_view id) { return "\"" + platform::printable(id) + "\""; }

const char* encodingName(int encoding) {
  switch (encoding) {
    case kPcm:
      return "PCM";
    case kFloat:
      return "float";
    case kALaw:
      return "A-law";
    case kMuLaw:
      return "mu-law";
    default:
      return nullptr;
  }
}

bool bitsFit(int encoding, int bits) {
  switch (encoding) {
    case kPcm:
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kFloat:
      return bits == 32;
    default:
      return bits == 8;
  }
}

std::string claims(const std::string& what) { return "its header claims " + what; }

/// The encoding, or the fault of an extensible header's sub-format.
std::string readEncoding(std::string_view fmt, WavHeader& h) {
  h.encoding = static_cast<int>(le(fmt, 0, 2));
  if (h.encoding != kExtensible) {
    return {};
  }
  if (fmt.size() < kExtensibleFmt || le(fmt, 16, 2) < kExtensibleFmt - kPlainFmt - 2) {
    return "its extensible header is cut short";
  }
  const auto validBits = static_cast<int>(le(fmt, 18, 2));
  if (validBits > h.bits) {
    return claims(std::to_string(validBits) + " valid bits in " + std::to_string(h.bits));
  }
  if (fmt.substr(26, kSubFormatTail.size()) != kSubFormatTail) {
    return "its extensible header names an unknown sub-format";
  }
  h.encoding = static_cast<int>(le(fmt, 24, 2));
  return {};
}

std::string readFormat(std::string_view fmt, WavHeader& h) {
  if (fmt.size() < kPlainFmt) {
    return "its fmt chunk is cut short";
  }
  h.channels = static_cast<int>(le(fmt, 2, 2));
  h.rate = le(fmt, 4, 4);
  const std::uint32_t byteRate = le(fmt, 8, 4);
  h.blockAlign = static_cast<int>(le(fmt, 12, 2));
  h.bits = static_cast<int>(le(fmt, 14, 2));
  if (std::string fault = readEncoding(fmt, h); !fault.empty()) {
    return fault;
  }
  const char* name = encodingName(h.encoding);
  if (name == nullptr) {
    return "its encoding " + std::to_string(h.encoding) +
           " is not one played (PCM, float, A-law or mu-law)";
  }
  if (h.channels < 1 || h.channels > kMaxWavChannels) {
    return claims(std::to_string(h.channels) + " channels (1 to " +
                  std::to_string(kMaxWavChannels) + " are played)");
  }
  if (h.rate < kMinWavRate || h.rate > kMaxWavRate) {
    return claims(std::to_string(h.rate) + " frames a second (" + std::to_string(kMinWavRate) +
                  " to " + std::to_string(kMaxWavRate) + " are played)");
  }
  if (!bitsFit(h.encoding, h.bits)) {
    return claims(std::to_string(h.bits) + " bits a sample, which " + name + " is not played in");
  }
  const int frame = h.channels * (h.bits / 8);
  if (h.blockAlign != frame) {
    return claims("a block align of " + std::to_string(h.blockAlign) + ", not the " +
                  std::to_string(frame) + " bytes of a frame");
  }
  if (byteRate != h.rate * static_cast<std::uint32_t>(frame)) {
    return claims(std::to_string(byteRate) + " bytes a second, not " +
                  std::to_string(h.rate * static_cast<std::uint32_t>(frame)));
  }
  return {};
}

/// Loop points of a music file, which the mixer follows: SDL_mixer 2.6.2 reads as many loops as the
/// chunk says it holds, whatever its size. Each loop must lie within the data (in frames), which is
/// checked once the data is known.
struct Loops {
  std::uint64_t lastFrame = 0;
  bool reversed = false;
};

std::string readSampler(const Reader& in, std::uint64_t body, std::uint64_t size, Loops& loops) {
  if (size < kSamplerHead) {
    return "its smpl chunk is cut short";
  }
  const std::uint64_t count = le(in.at(body, kSamplerHead), 28, 4);
  if (count > (size - kSamplerHead) / kSamplerLoop) {
    return "its smpl chunk claims " + std::to_string(count) + " loops, more than it holds";
  }
  const std::string_view list = in.at(body + kSamplerHead, count * kSamplerLoop);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t start = le(list, i * kSamplerLoop + 8, 4);
    const std::uint32_t end = le(list, i * kSamplerLoop + 12, 4);
    loops.reversed = loops.reversed || start > end;
    loops.lastFrame = std::max<std::uint64_t>(loops.lastFrame, end);
  }
  return {};
}

/// A LIST chunk. SDL_mixer 2.6.2 reads its type even from a list too short to hold one, and the
/// texts of an INFO list as C strings: one that does not end in a NUL is read past its end.
std::string readList(const Reader& in, std::uint64_t body, std::uint64_t size) {
  if (size < 4) {
    return "its LIST chunk is cut short";
  }
  if (in.at(body, 4) != "INFO") {
    return {};
  }
  const std::uint64_t end = body + size;
  for (std::uint64_t at = body + 4; at < end;) {
    if (end - at < kChunkHeader) {
      return "its LIST chunk is cut short";
    }
    const std::string_view head = in.at(at, kChunkHeader);
    const std::uint64_t length = le(head, 4, 4);
    if (length > end - at - kChunkHeader) {
      return "its tag " + named(head.substr(0, 4)) + " runs past its LIST chunk";
    }
    if (in.at(at + kChunkHeader, length).find('\0') == std::string_view::npos) {
      return "its tag " + named(head.substr(0, 4)) + " is no text ending in a NUL";
    }
    at += kChunkHeader + length + (length & 1);
  }
  return {};
}

/// Walks the chunks after the RIFF header. SDL_mixer 2.6.2 reads every chunk of a music file, those
/// after the data too, so each one must lie within the file.
std::string readChunks(const Reader& in, WavHeader& h) {
  bool haveFormat = false, haveData = false;
  Loops loops;
  std::uint64_t at = kRiffHeader;
  while (at + kChunkHeader <= in.size()) {
    const std::string_view head = in.at(at, kChunkHeader);
    const std::string_view id = head.substr(0, 4);
    const std::uint64_t size = le(head, 4, 4);
    const std::uint64_t body = at + kChunkHeader;
    if (size > in.size() - body) {
      return "its " + named(id) + " chunk claims " + std::to_string(size) + " bytes, past the end";
    }
    if (id == "fmt ") {
      if (haveFormat) {
        return "it has two fmt chunks";
      }
      if (std::string fault = readFormat(in.at(body, std::min(size, kExtensibleFmt)), h);
          !fault.empty()) {
        return fault;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || haveData) {
        return haveData ? "it has two data chunks" : "its data comes before its fmt chunk";
      }
      h.dataOffset = body;
      h.dataBytes = size;
      haveData = true;
    } else if (id == "LIST") {
      if (std::string fault = readList(in, body, size); !fault.empty()) {
        return fault;
      }
    } else if (id == "smpl") {
      if (std::string fault = readSampler(in, body, size, loops); !fault.empty()) {
        return fault;
      }
    }
    at = body + size + (size & 1);
  }
  if (!haveData) {
    return "it has no data chunk";
  }
  if (h.dataBytes < static_cast<std::uint64_t>(h.blockAlign)) {
    return "its data holds no whole frame";
  }
  if (loops.reversed || loops.lastFrame >= h.dataBytes / static_cast<std::uint64_t>(h.blockAlign)) {
    return "its smpl chunk has a loop that does not lie within the data";
  }
  return {};
}

}  // namespace

double WavHeader::lengthMs() const {
  // Whole frames: a partial one at the end of the data is not played.
  const std::uint64_t frames = dataBytes / static_cast<std::uint64_t>(blockAlign);
  return 1000.0 * static_cast<double>(frames) / rate;
}

WavCheck checkWav(std::string_view bytes) {
  WavCheck check;
  const Reader in(bytes);
  const std::string_view riff = in.at(0, kRiffHeader);
  if (riff.size() < kRiffHeader || riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "WAVE") {
    check.fault = "it is not a WAV file (no RIFF WAVE header)";
    return check;
  }
  check.fault = readChunks(in, check.header);
  return check;
}

}  // namespace platform::audio
