// The header check in front of the mixer: each damaged header is refused with what is wrong,
// through the same loading as the game's, with a real mixer on the dummy driver and with none;
// every encoding that is played passes and plays.

#include "platform/audio/wav_header.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio.hpp"
#include "platform/audio/sound_file.hpp"

namespace fs = std::filesystem;
using platform::audio::checkWav;

namespace {

// Emits the low byte first and drops whatever lies above the asked width: le(22050, 2), or 0x5622,
// gives 0x22 then 0x56. The shift binds tighter than the mask, so each byte is moved down before
// it is cut out.
std::string le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) {
    s.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  }
  return s;
}

// The size field counts the body alone, while an odd body is followed by a NUL pad. A 5-byte body
// therefore claims 5 and takes 4 + 4 + 5 + 1 = 14 bytes.
std::string chunk(const std::string& id, const std::string& body) {
  return id + le(static_cast<std::uint32_t>(body.size()), 4) + body +
         (body.size() % 2 ? std::string(1, '\0') : "");
}

/// A fmt chunk's fields, those of 16-bit mono at 22050 Hz unless changed.
struct Fmt {
  // Nothing here is derived, so a case can make one field contradict the others. A consistent
  // format needs align = channels * bits / 8 and byteRate = rate * align, here 2 and 22050 * 2 =
  // 44100.
  std::uint32_t code = 1, channels = 1, rate = 22050, byteRate = 44100, align = 2, bits = 16;
  // Follows the 16 fixed bytes; with the 24 bytes of extensible() the chunk's body grows to 40.
  std::string extension;
  [[nodiscard]] std::string bytes() const {
    return chunk("fmt ", le(code, 2) + le(channels, 2) + le(rate, 4) + le(byteRate, 4) +
                             le(align, 2) + le(bits, 2) + extension);
  }
};

/// An extensible header around an encoding: the sub-format's code, then its fixed tail.
std::string extensible(std::uint32_t code, std::uint32_t validBits) {
  // The leading 22 counts what comes after it: 2 + 4 + 2 + 14 bytes. The tail's length is given
  // explicitly because it begins with a NUL, where a plain C string would end.
  return le(22, 2) + le(validBits, 2) + le(0, 4) + le(code, 2) +
         std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
}

std::string riff(const std::string& chunks) {
  // The size covers "WAVE" and the chunks but not the 8 bytes before them. For plain(Fmt{}) it is
  // 4 + 24 + 2008 = 2036.
  return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// In the default format these are 1000 frames, numbered 0 to 999. The loop cases depend on that:
// an end of 999 is accepted and one of 1000 is refused, so changing the length means changing them
// too.
const std::string kSamples(2000, '\x10');
std::string data(const std::string& samples = kSamples) { return chunk("data", samples); }
std::string plain(const Fmt& fmt) { return riff(fmt.bytes() + data()); }

/// A sampler chunk with one loop from start to end (in frames), claiming `count` loops.
std::string sampler(std::uint32_t start, std::uint32_t end, std::uint32_t count = 1) {
  std::string body;
  for (int i = 0; i < 7; ++i) {
    body += le(0, 4);
  }
  body += le(count, 4) + le(0, 4) + le(0, 4) + le(0, 4) + le(start, 4) + le(end, 4) + le(0, 4) +
          le(0, 4);
  return chunk("smpl", body);
}

// The directory and the counter are static because the suite's setup runs once, before its first
// test, and every test writes into the same place.
class WavFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real mixer, but nothing reaches the speakers
    // The process id keeps test programs running at the same time out of each other's directory.
    root = fs::temp_directory_path() / ("wav_header_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  // Returns the name relative to root, the form the loaders take since each Audio is built on
  // root. The counter moves on with every call, so the same bytes written again get a new name and
  // no load can be answered from an earlier one.
  static std::string write(const std::string& bytes) {
    const std::string name = "audio/case" + std::to_string(++written) + ".wav";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(root / name, std::ios::binary) << bytes;
    return name;
  }

  static fs::path root;
  static int written;
};

fs::path WavFiles::root;
int WavFiles::written = 0;

// The fault is a part of the expected message, looked for as a substring, so a case need only
// spell out the words that set it apart.
struct Damaged {
  const char* name;
  std::string bytes;
  const char* fault;
};

TEST_F(WavFiles, ADamagedHeaderIsRefusedWithItsFaultAndNeverReachesTheMixer) {
  Fmt noChannels, noChannelsNoRate, aLawNoChannels, slow, fast, oddBits, wrongAlign, wrongRate,
      unknown, adpcm, tooManyChannels, floatOf64, badValidBits;
  noChannels.channels = 0;  // the block align of 2 left as it was
  // With align and byte rate zero as well, the fields agree with each other, and the channel count
  // must still be what is named.
  noChannelsNoRate.channels = 0, noChannelsNoRate.byteRate = 0, noChannelsNoRate.align = 0;
  aLawNoChannels.code = 6, aLawNoChannels.channels = 0, aLawNoChannels.bits = 8;
  // The byte rate moves along with the rate (1 * 2 = 2), leaving the rate itself as the only
  // fault; the next case does the same.
  slow.rate = 1, slow.byteRate = 2;
  fast.rate = 1000000, fast.byteRate = 2000000;
  oddBits.bits = 12;
  wrongAlign.align = 3;
  wrongRate.byteRate = 0;
  // The faults print the encoding in decimal: 0x55 appears as 85, and 0x11 below as 17.
  unknown.code = 0x55;
  adpcm.code = 0x11, adpcm.bits = 4, adpcm.align = 256;
  tooManyChannels.channels = 9, tooManyChannels.align = 18, tooManyChannels.byteRate = 22050 * 18;
  floatOf64.code = 3, floatOf64.bits = 64, floatOf64.align = 8, floatOf64.byteRate = 22050 * 8;
  badValidBits.code = 0xfffe, badValidBits.extension = extensible(1, 24);
  // Copied only after badValidBits has its code and extension, so both start out as extensible
  // headers and change just the extension.
  Fmt extensibleShort = badValidBits, otherSubFormat = badValidBits;
  extensibleShort.extension.clear();  // the plain 16 bytes only
  // 16 valid bits fit the 16-bit samples, so the altered last byte of the tail is the only thing
  // left to refuse.
  otherSubFormat.extension = extensible(1, 16);
  otherSubFormat.extension.back() = 'x';
  const Fmt fine;
  // chunk() writes true sizes, so a false one is spelled out by hand, as "data" + le(1000000, 4)
  // before only 2000 bytes. A single data byte is half of a 2-byte frame, hence no whole frame.
  const Damaged cases[] = {
      {"empty", "", "not a WAV file"},
      {"anotherFormat",
       "FORM\x00\x00\x00\x10"
       "AIFFCOMM",
       "not a WAV file"},
      {"noChannels", plain(noChannels), "its header claims 0 channels"},
      {"noChannelsNoRate", plain(noChannelsNoRate), "its header claims 0 channels"},
      {"aLawNoChannels", plain(aLawNoChannels), "its header claims 0 channels"},
      {"nineChannels", plain(tooManyChannels), "claims 9 channels"},
      {"rateOfOne", plain(slow), "claims 1 frames a second"},
      {"rateTooHigh", plain(fast), "claims 1000000 frames a second"},
      {"twelveBits", plain(oddBits), "claims 12 bits a sample"},
      {"floatOf64Bits", plain(floatOf64), "claims 64 bits a sample"},
      {"blockAlign", plain(wrongAlign), "a block align of 3, not the 2 bytes of a frame"},
      {"byteRate", plain(wrongRate), "claims 0 bytes a second, not 44100"},
      {"unknownEncoding", plain(unknown), "its encoding 85 is not one played"},
      {"adpcm", plain(adpcm), "its encoding 17 is not one played"},
      {"validBitsPastBits", plain(badValidBits), "claims 24 valid bits in 16"},
      {"extensibleCutShort", plain(extensibleShort), "its extensible header is cut short"},
      {"unknownSubFormat", plain(otherSubFormat), "names an unknown sub-format"},
      {"fmtCutShort", riff(chunk("fmt ", std::string(10, '\x01')) + data()),
       "fmt chunk is cut short"},
      {"noFmt", riff(data()), "its data comes before its fmt chunk"},
      {"noData", riff(fine.bytes()), "it has no data chunk"},
      {"dataPastTheEnd", riff(fine.bytes() + "data" + le(1000000, 4) + kSamples),
       "\"data\" chunk claims 1000000 bytes, past the end"},
      {"chunkPastTheEnd", riff(fine.bytes() + data() + "LIST" + le(500, 4) + "INFO"),
       "\"LIST\" chunk claims 500 bytes, past the end"},
      {"noWholeFrame", riff(fine.bytes() + data(std::string(1, '\x10'))),
       "its data holds no whole frame"},
      {"loopsPastTheChunk", riff(fine.bytes() + data() + sampler(0, 10, 100000)),
       "claims 100000 loops, more than it holds"},
      {"loopPastTheData", riff(fine.bytes() + data() + sampler(0, 1000)),
       "a loop that does not lie within the data"},
      {"loopBackwards", riff(fine.bytes() + data() + sampler(500, 10)),
       "a loop that does not lie within the data"},
      // The mixer reads tags as C strings, and a list's type even when there is none.
      {"tagWithoutItsEnd",
       riff(fine.bytes() + chunk("LIST", "INFO" + chunk("INAM", "tone")) + data()),
       "its tag \"INAM\" is no text ending in a NUL"},
      {"emptyTag", riff(fine.bytes() + data() + chunk("LIST", "INFO" + chunk("IART", ""))),
       "its tag \"IART\" is no text ending in a NUL"},
      {"tagPastItsList",
       riff(fine.bytes() + chunk("LIST", "INFOINAM" + le(500, 4) + "tone") + data()),
       "its tag \"INAM\" runs past its LIST chunk"},
      {"listWithoutAType", riff(fine.bytes() + chunk("LIST", "IN") + data()),
       "its LIST chunk is cut short"},
      // A name's bytes are the file's: one that clears the terminal is printed escaped.
      {"escapeInAChunkName", riff(fine.bytes() + data() + "\x1b[2J" + le(500, 4)),
       "its \"\\u001b[2J\" chunk claims 500 bytes, past the end"},
      {"escapeInATagName", riff(fine.bytes() + chunk("LIST", "INFO" + chunk("\x1b[2J", "tone"))),
       "its tag \"\\u001b[2J\" is no text ending in a NUL"},
  };
  // Needs no check for a device, unlike the playing test: a refusal is expected with or without
  // one.
  for (const bool silent : {false, true}) {
    platform::Audio audio(root, silent);
    for (const Damaged& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string file = write(c.bytes);
      EXPECT_THAT(checkWav(c.bytes).fault, ::testing::HasSubstr(c.fault));
      ::testing::internal::CaptureStderr();
      EXPECT_FALSE(audio.loadStream(file));
      EXPECT_FALSE(audio.loadSound(file));
      const std::string console = ::testing::internal::GetCapturedStderr();
      const std::string line = "audio: cannot load " + file + ": ";
      // Ties the console to checkWav: the line must carry its whole fault and end right after it.
      EXPECT_THAT(console, ::testing::HasSubstr(line + checkWav(c.bytes).fault + "\n"));
      // Two failed loads give exactly two lines, so the second is reported like the first and
      // nothing else is printed.
      EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2) << console;
      EXPECT_EQ(std::count_if(console.begin(), console.end(),
                              [](char ch) { return ch != '\n' && std::iscntrl(ch); }),
                0);
    }
  }
}

TEST_F(WavFiles, EveryEncodingPlayedPassesAndPlaysAsMusicAndAsASound) {
  Fmt pcm8, pcm24, pcm32, float32, aLaw, muLaw, stereo, extensible24, tagged;
  pcm8.bits = 8, pcm8.align = 1, pcm8.byteRate = 22050;
  pcm24.bits = 24, pcm24.align = 3, pcm24.byteRate = 22050 * 3;
  pcm32.bits = 32, pcm32.align = 4, pcm32.byteRate = 22050 * 4;
  float32 = pcm32, float32.code = 3;
  // One byte a frame makes rate and byte rate equal; muLaw copies both from here, so it must come
  // after.
  aLaw = pcm8, aLaw.code = 6, aLaw.rate = aLaw.byteRate = 8000;
  muLaw = aLaw, muLaw.code = 7;
  stereo.channels = 2, stereo.align = 4, stereo.byteRate = 22050 * 4, stereo.rate = 22050;
  extensible24 = pcm24, extensible24.code = 0xfffe, extensible24.extension = extensible(1, 24);
  // The tag in the last case is given a length of 5 to take in its closing NUL; "tone" alone is
  // refused in the test above. The 24-bit cases hold 666 frames and 2 spare bytes, which is no
  // fault.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"pcm8", plain(pcm8)},
      {"pcm16", plain(Fmt{})},
      {"pcm24", plain(pcm24)},
      {"pcm32", plain(pcm32)},
      {"float32", plain(float32)},
      {"aLaw", plain(aLaw)},
      {"muLaw", plain(muLaw)},
      {"stereo", plain(stereo)},
      {"extensible24", plain(extensible24)},
      {"taggedWithLoopPoints",
       riff(Fmt{}.bytes() + chunk("LIST", "INFO" + chunk("INAM", std::string("tone", 5))) +
            chunk("LIST", "adtl") + data() + sampler(10, 999))},
  };
  platform::Audio audio(root, false);
  if (!audio.hasDevice()) {
    GTEST_SKIP() << "no audio driver here";
  }
  audio.reserveChannels(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = write(c.bytes);
    EXPECT_EQ(checkWav(c.bytes).fault, "");
    const platform::SoundId music = audio.loadStream(file);
    const platform::SoundId sound = audio.loadSound(file);
    // Ends the test at once if either load fails, as the plays below need both ids.
    ASSERT_TRUE(music && sound);
    EXPECT_EQ(audio.play(music, {1, -1}), 1);
    EXPECT_EQ(audio.play(sound, {2, -1}), 2);
    EXPECT_TRUE(audio.isActive(1) && audio.isActive(2));
    audio.stop(0);
  }
}

TEST_F(WavFiles, AnEffectPastWhatItMayKeepOrAFilePastTheReadBoundIsRefusedByName) {
  // 8-bit mono at 8000 frames a second: a minute is less than half a megabyte on disk, and
  // some 21 MB once converted to 32-bit float stereo at 44100 frames a second; the bound on
  // what an effect keeps lies between 59 and 61 s of it.
  Fmt slow8;
  slow8.bits = 8, slow8.align = 1, slow8.rate = slow8.byteRate = 8000;
  // 61 s are 488000 frames, or 2690100 at 44100 Hz, and at 8 bytes each 21520800 bytes, over the
  // bound of 20971520. The 59 s below come to 20815200 and fit.
  const std::string longer = write(riff(slow8.bytes() + data(std::string(8000 * 61, '\x80'))));
  const std::string shorter = write(riff(slow8.bytes() + data(std::string(8000 * 59, '\x80'))));
  // Past the bound on what is read, even the music is not read (a sparse file: no disk spent).
  const std::string huge = write(riff(slow8.bytes() + data()));
  // One byte past the bound. The header still describes its small data chunk, so only the file's
  // size can be the reason for refusal.
  fs::resize_file(root / huge, platform::audio::kMaxSoundFileBytes + 1);
  for (const bool silent : {false, true}) {
    platform::Audio audio(root, silent);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.loadSound(longer));
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(console, ::testing::StartsWith("audio: cannot load " + longer + ": converted"));
    EXPECT_THAT(console, ::testing::HasSubstr("more than an effect may (20971520 bytes, "));
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1);
    // The file just refused as an effect loads as music: the bound on converted size applies to
    // loadSound alone.
    EXPECT_TRUE(audio.loadStream(longer));
    EXPECT_TRUE(audio.loadSound(shorter));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.loadStream(huge));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr(huge + ": it is too large (67108865 bytes"));
  }
}

}  // namespace
