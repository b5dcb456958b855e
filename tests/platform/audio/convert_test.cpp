// An effect's samples as the device gets them: each encoding decoded to the value it stands
// for, and a sound at another rate made into exactly the frames it lasts at the device's.

#include "platform/audio/convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::audio::convert;
using platform::audio::WavHeader;

namespace {

WavHeader headerOf(int encoding, int bits, int channels, std::uint32_t rate, std::size_t bytes) {
  WavHeader h;
  h.encoding = encoding, h.bits = bits, h.channels = channels, h.rate = rate;
  h.blockAlign = channels * bits / 8;
  h.dataBytes = bytes;
  return h;
}

TEST(Convert, EachEncodingBecomesTheValueItStandsFor) {
  struct Case {
    const char* name;
    int encoding, bits;
    std::string bytes;
    std::vector<float> expected;
  };
  const std::string nan("\x00\x00\xc0\x7f", 4), half("\x00\x00\x00\x3f", 4);
  const Case cases[] = {
      {"pcm8", 1, 8, std::string("\xff\x80\x00", 3), {127 / 128.0F, 0, -1}},
      {"pcm16",
       1,
       16,
       std::string("\xff\x7f\x00\x80\x01\x00", 6),
       {32767 / 32768.0F, -1, 1 / 32768.0F}},
      {"pcm24", 1, 24, std::string("\xff\xff\x7f\x00\x00\x80\x00\x00\x40", 9), {1, -1, 0.5F}},
      {"pcm32", 1, 32, std::string("\x00\x00\x00\x80\x00\x00\x00\xc0", 8), {-1, -0.5F}},
      {"float32", 3, 32, half + nan, {0.5F, 0}},
      {"aLaw",
       6,
       8,
       std::string("\xd5\xaa\x2a", 3),
       {8 / 32768.0F, 32256 / 32768.0F, -32256 / 32768.0F}},
      {"muLaw", 7, 8, std::string("\xff\x80\x00", 3), {0, 32124 / 32768.0F, -32124 / 32768.0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WavHeader h = headerOf(c.encoding, c.bits, 1, 44100, c.bytes.size());
    const auto converted = convert(c.bytes, h, {44100, 1});
    ASSERT_EQ(converted.fault, "");
    ASSERT_EQ(converted.samples.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(converted.samples[i], c.expected[i], 1e-6F) << i;
    }
  }
}

TEST(Convert, ASoundAtAnotherRateBecomesExactlyItsFramesAtTheDevicesRate) {
  // A quarter of a second of a steady half level, 16-bit mono at 192000 frames a second, for a
  // device of two channels at 44100.
  const std::size_t frames = 48000;
  std::string bytes;
  for (std::size_t i = 0; i < frames; ++i) {
    bytes += std::string("\x00\x40", 2);
  }
  const WavHeader h = headerOf(1, 16, 1, 192000, bytes.size());
  EXPECT_EQ(platform::audio::convertedBytes(h, {44100, 2}), 11025U * 2 * 4);
  const auto converted = convert(bytes, h, {44100, 2});
  ASSERT_EQ(converted.fault, "");
  ASSERT_EQ(converted.samples.size(), 11025U * 2);
  for (const std::size_t i : {std::size_t{1000}, std::size_t{11025}, std::size_t{21000}}) {
    EXPECT_NEAR(converted.samples[i], 0.5F, 0.01F) << i;
  }
}

}  // namespace
