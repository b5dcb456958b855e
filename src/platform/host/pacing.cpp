#include "platform/host/pacing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/time/clock.hpp"

namespace platform {

namespace {

// Catch-up is capped: after a stall the game runs at most this many ticks, the rest is dropped.
constexpr int kMostTicksPerFrame = 4;

}  // namespace

// A frame runs the whole number of ticks nearest its own length, so one near a tick long runs
// exactly one, however it jitters. What that leaves over or takes ahead is carried; only once
// it comes to a whole tick is a tick added or left out, which brings it back near nothing, so
// the jitter of the frames around that moment cannot make it swing back and forth.
int FramePacing::ticksFor(double elapsedMs) {
  const double elapsed = std::max(elapsedMs, 0.0);
  aheadMs_ += elapsed;
  double ticks = std::round(elapsed / kTickMs);
  if (aheadMs_ - ticks * kTickMs >= kTickMs) {
    ticks = std::floor(aheadMs_ / kTickMs);
  }
  if (aheadMs_ - ticks * kTickMs <= -kTickMs) {
    ticks = std::max(0.0, std::ceil(aheadMs_ / kTickMs));
  }
  if (ticks > kMostTicksPerFrame) {
    aheadMs_ = std::fmod(aheadMs_, kTickMs);  // a stall: what is over the cap is dropped
    return kMostTicksPerFrame;
  }
  aheadMs_ -= ticks * kTickMs;
  return static_cast<int>(ticks);
}

double FramePacing::msUntilTickOwed() const { return std::max(0.0, kTickMs - aheadMs_); }

}  // namespace platform
