/*
 * Shares the device's limiter through one atomic pointer, from which the exported function copies
 * the counts.
 */
#include "platform/audio/mix_counts.hpp"

#include <atomic>

#include "platform/audio/limiter.hpp"

namespace platform::audio {

namespace {

std::atomic<const PeakLimiter*> published = nullptr;

}  // namespace

void publishLimiter(const PeakLimiter* limiter) { published.store(limiter); }

}  // namespace platform::audio

extern "C" int rooftop_mix_counts(long long* frames, long long* reduced, double* deepestDb) {
  // Loaded once, so that the null check and the read below cannot see different pointers.
  const auto* limiter = platform::audio::published.load();
  if (limiter == nullptr) {
    return 0;
  }
  const auto counts = limiter->counts();
  *frames = counts.frames;
  *reduced = counts.reduced;
  *deepestDb = counts.deepestDb;
  return 1;
}
