// The shipped sounds added up as the game adds them, through the mix's limiter: the bed (the
// music, the running loop and the idling helicopter) never reaches it, and the busiest two
// seconds of a route are let through as they are, so that nothing ducks with each shot and pill.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/asset_files.hpp"
#include "platform/audio/limiter.hpp"

namespace assets_test {
namespace {

using platform::audio::PeakLimiter;

constexpr int kRate = 44100;
constexpr std::size_t kFramesPerTick = kRate / 60;
constexpr double kIdlingHelicopter = 0.1;  // the helicopter's channel until the finish is near

/// A stereo mix in floats, full scale at 1, to which mono sounds are added as the mixer does.
class Mix {
 public:
  explicit Mix(std::size_t frames) : samples_(2 * frames, 0.0F) {}

  /// Adds the shipped sound at `frame`, cut at the end of the mix, or repeated to it if `loop`.
  void add(const std::string& name, std::size_t frame, double volume = 1, bool loop = false) {
    const std::optional<Wav> wav = readWav("assets/audio/" + name + ".wav");
    ASSERT_TRUE(wav && wav->channels == 1 && !wav->samples.empty()) << name;
    const std::size_t length = wav->samples.size();
    for (std::size_t i = 0; frame + i < frames() && (loop || i < length); ++i) {
      const auto v = static_cast<float>(volume * wav->samples[i % length] / 32768.0);
      samples_[2 * (frame + i)] += v;
      samples_[2 * (frame + i) + 1] += v;
    }
  }

  [[nodiscard]] std::size_t frames() const { return samples_.size() / 2; }

  /// What the limiter does to it, handed over in the device's buffers of 1024 frames.
  [[nodiscard]] PeakLimiter::Counts limited() const {
    std::vector<float> s = samples_;
    PeakLimiter limiter(PeakLimiter::forRate(kRate, 2));
    for (std::size_t f = 0; f < frames(); f += 1024) {
      limiter.process(s.data() + 2 * f, std::min<std::size_t>(1024, frames() - f));
    }
    return limiter.counts();
  }

 private:
  std::vector<float> samples_;
};

void addBed(Mix& mix) {
  mix.add("music", 0, 1, true);
  mix.add("running", 0, 1, true);
  mix.add("heli", 0, kIdlingHelicopter, true);
}

TEST(ShippedMix, TheBedAloneNeverReachesTheLimiter) {
  Mix mix(static_cast<std::size_t>(45 * kRate));  // the whole tune and then some
  addBed(mix);
  EXPECT_EQ(mix.limited().deepestDb, 0.0);
}

TEST(ShippedMix, TheBusiestTwoSecondsOfARoutePassUntouched) {
  // Level 16's route from its tick 986, in ticks from there: pills collected in runs, up to
  // three in one tick (the same sound started together adds up in phase), a shot every 12
  // ticks, and nurses zapped, two at once.
  const std::vector<std::size_t> pills = {0,  2,  4,  4,  4,  20, 20, 36, 36,  50,  50, 52,
                                          52, 52, 68, 68, 76, 84, 84, 98, 100, 100, 100};
  const std::vector<std::size_t> zapped = {29, 55, 103, 103};
  Mix mix(160 * kFramesPerTick);
  addBed(mix);
  for (std::size_t tick : pills) {
    mix.add("coin", tick * kFramesPerTick);
  }
  for (std::size_t tick = 3; tick < 120; tick += 12) {
    mix.add("gun", tick * kFramesPerTick);
  }
  for (std::size_t tick : zapped) {
    mix.add("ennemiedie", tick * kFramesPerTick);
  }
  const PeakLimiter::Counts counts = mix.limited();
  EXPECT_LE(counts.reduced, counts.frames / 50) << "more than 1 dB down in over 2 % of frames";
  EXPECT_GT(counts.deepestDb, -1.0);
}

}  // namespace
}  // namespace assets_test
