#pragma once
// A look-ahead peak limiter for the mix, the last thing the sound passes before the device.
// The channels are added at full volume, so a few loud sounds at once can sum past full scale;
// the limiter turns the whole mix down just enough, just when it must, and what it lets out stays
// within its ceiling as a true peak: the peak of the sound between the samples too, which a
// converter to analogue makes and which can stand above every sample. It finds those peaks as a
// loudness meter does, at four times the rate (kTruePeakLead frames of the input ahead are needed
// to interpolate them). It looks `lookAhead` frames ahead of that: the output is the input
// delayed by delay() frames, and the gain falls in a ramp over lookAhead frames before the loud
// one arrives, so nothing is cut off hard and no click is heard. The gain then rises back to 1 at
// a steady pace over the release time. A mix that stays below the ceiling comes out as it went
// in, only delayed.
//
// Samples are interleaved floats, full scale at 1; one that is no number (a NaN, an infinity)
// is silence. Everything is allocated when the limiter is made: process() allocates nothing and
// takes no lock, so it may run in the audio callback.
//
// It counts what it does, so that how often the mix is turned down is measured, not guessed:
// the frames it let out, those it turned down by more than 1 dB, and the deepest cut. The
// counts may be read from any thread while another processes.

#include <atomic>
#include <cstddef>
#include <vector>

namespace platform::audio {

class PeakLimiter {
 public:
  struct Settings {
    int channels = 2;
    int lookAhead = 88;        ///< frames; 2 ms at 44100 Hz
    int releaseFrames = 6615;  ///< frames for the gain to rise from nothing back to 1; 150 ms
    float ceiling = 0.8913F;   ///< -1 dBTP
  };
  /// The settings used for a mix at `rate` frames a second.
  static Settings forRate(int rate, int channels);

  struct Counts {
    long long frames = 0;   ///< frames let out
    long long reduced = 0;  ///< of them, those whose gain was more than 1 dB below 1
    double deepestDb = 0;   ///< the least gain applied, in dB (0 or less)
  };

  explicit PeakLimiter(Settings settings);

  /// Limits `frames` frames in place; the output is delayed by delay() frames.
  void process(float* samples, std::size_t frames);
  /// The gain applied to the last frame that came out.
  [[nodiscard]] double gain() const { return gain_; }
  [[nodiscard]] int delay() const { return settings_.lookAhead - 1 + kTruePeakLead; }
  [[nodiscard]] int channels() const { return settings_.channels; }
  /// Everything since the limiter was made; each process() call adds to it once, at its end.
  [[nodiscard]] Counts counts() const;

 private:
  /// Frames of the input that the interpolation between two frames looks ahead.
  static constexpr int kTruePeakLead = 8;

  /// Takes in the newest frame, made of numbers, and returns the frame kTruePeakLead older,
  /// which enters the look-ahead now.
  const float* admit(const float* frame);
  /// The gain that the entering frame needs to stay within the ceiling, with the sound between
  /// it and each of its neighbours.
  [[nodiscard]] double neededGain();
  /// The highest magnitude between the history's two middle frames, at 1/4, 2/4 and 3/4.
  [[nodiscard]] float peakBetween(std::size_t channel) const;
  /// The least needed gain of the last lookAhead frames, with `needed` the newest.
  double slidingMinimum(double needed);

  struct Held {
    double gain;
    long long frame;
  };
  Settings settings_;
  std::vector<float> history_;  ///< the last 2 kTruePeakLead input frames, oldest first
  std::vector<float> between_;  ///< per channel, the peak before the entering frame
  std::vector<float> delayed_;  ///< the last lookAhead frames, a ring
  std::vector<Held> minima_;    ///< a ring holding a deque of rising gains, oldest first
  std::size_t minFront_ = 0, minCount_ = 0;
  std::vector<double> targets_;  ///< the last lookAhead target gains, a ring
  double targetSum_ = 0;
  double target_ = 1;  ///< the newest target: the sliding minimum, held back by the release
  double gain_ = 1;
  long long frame_ = 0;
  long long reduced_ = 0;
  double leastGain_ = 1;
  // Copies of the counts for other threads, published at the end of each process() call.
  std::atomic<long long> framesOut_ = 0, reducedOut_ = 0;
  std::atomic<double> leastGainOut_ = 1;
};

}  // namespace platform::audio
