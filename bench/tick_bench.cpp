// A whole tick of level 16 along its route, without drawing, against a bare world of the
// engine in which the same bodies are made, moved and stepped in the same way.

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "physics_replay.hpp"
#include "ratio_main.hpp"
#include "session.hpp"

namespace {

/// The thread's own processor time, in seconds: the machine may be shared, and a wall clock
/// would count the time that other programs took.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::vector<std::string>& route() {
  static const std::vector<std::string> lines = bench::routeFor(bench::kLevel);
  return lines;
}

const bench::Recording& recording() {
  static const bench::Recording notes = [] {
    bench::Recording r;
    bench::Session session;
    bench::startRecording(r);
    session.runAll(route());
    bench::stopRecording();
    bench::BareWorld check(r);
    float most = 0;
    while (check.step()) {
      most = std::max(most, check.drift());
    }
    std::printf("bare world: %zu steps, %d bodies at the end, farthest drift %.4f m\n",
                r.steps.size(), check.bodyCount(), static_cast<double>(most));
    return r;
  }();
  return notes;
}

void setCounters(benchmark::State& state, std::size_t ticks) {
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["per_tick"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void gameTick(benchmark::State& state) {
  for (auto _ : state) {
    bench::Session session;
    const double start = cpuSeconds();
    session.runAll(route());
    state.SetIterationTime(cpuSeconds() - start);
  }
  setCounters(state, recording().steps.size());
}

void bareWorldTick(benchmark::State& state) {
  const bench::Recording& notes = recording();
  for (auto _ : state) {
    bench::BareWorld world(notes);
    const double start = cpuSeconds();
    while (world.step()) {
    }
    state.SetIterationTime(cpuSeconds() - start);
  }
  setCounters(state, notes.steps.size());
}

}  // namespace

BENCHMARK(gameTick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(bareWorldTick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

BENCH_MAIN_WITH_RATIOS(
    "usage: bench_tick [FLAG...]\n"
    "A tick of level 16 along its route against a bare world doing the same;\n"
    "takes " BENCH_LIBRARY_FLAGS,
    1.5, {"gameTick", "bareWorldTick"})
