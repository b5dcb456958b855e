#pragma once
// The open device's limiter counts, readable from outside the game's code. A measuring tool that
// is loaded into the running game looks up `rooftop_mix_counts` by name (the executable exports
// it), so that the share of the time the mix was turned down that it prints is the limiter's own
// figure and not one guessed back from the recorded sound. Only the device publishes; there is
// at most one open at a time.

namespace platform::audio {

class PeakLimiter;

/// The limiter whose counts are read, or nullptr when no device is open.
void publishLimiter(const PeakLimiter* limiter);

}  // namespace platform::audio

/// Fills in the open device's limiter counts (PeakLimiter::Counts) and returns 1, or returns 0
/// and leaves them as they are when no device is open.
extern "C" int rooftop_mix_counts(long long* frames, long long* reduced, double* deepestDb);
