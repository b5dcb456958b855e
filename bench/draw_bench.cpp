// Drawing a frame of level 16 at 960 x 640 against plain SDL calls that draw the same pictures
// and shapes, at a few moments along the route. Off screen on the software canvas by default;
// with --window, in a window with the renderer that the game's window would get.

#include <cstdio>
#include <memory>
#include <string>

#include "draw_capture.hpp"
#include "ratio_main.hpp"
#include "session.hpp"
#include "usage.hpp"

namespace {

struct Bench {
  std::unique_ptr<bench::FrameTarget> target;
  std::unique_ptr<bench::Session> session;
  std::vector<std::string> route;
  bench::FrameCalls calls;
  int at = -1;  // the route's tick whose frame was captured
};

Bench& shared() {
  static Bench b;
  return b;
}

/// The game at the route's tick `tick`, its frame drawn once and its calls noted.
void reach(int tick) {
  Bench& b = shared();
  if (b.at == tick) {
    return;
  }
  b.session->play(
      b.route, [] {}, tick);
  platform::Display& display = b.session->platform().display;
  display.draw(b.target->canvas());  // makes what a first drawing makes (texts, textures)
  bench::startCapture(b.calls);
  display.draw(b.target->canvas());
  bench::stopCapture();
  b.target->finish();
  b.at = tick;
}

void gameDraw(benchmark::State& state, int tick) {
  reach(tick);
  Bench& b = shared();
  platform::Display& display = b.session->platform().display;
  for (auto _ : state) {
    display.draw(b.target->canvas());
    b.target->finish();
  }
  state.counters["pictures"] = static_cast<double>(b.calls.pictures.size());
  state.counters["shapes"] = static_cast<double>(b.calls.shapes.size());
}

void plainSdl(benchmark::State& state, int tick) {
  reach(tick);
  Bench& b = shared();
  for (auto _ : state) {
    bench::replay(b.target->renderer(), b.calls);
    b.target->finish();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::askedForUsage(
          argc, argv,
          "usage: bench_draw [--window] [FLAG...]\n"
          "Drawing a frame of level 16 against plain SDL calls, off screen, or in a\n"
          "window with --window; takes " BENCH_LIBRARY_FLAGS)) {
    return 0;
  }
  const bool window = bench::takeWindowFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  Bench& b = shared();
  b.session = std::make_unique<bench::Session>();
  b.route = bench::routeFor(bench::kLevel);
  b.target = std::make_unique<bench::FrameTarget>(window);
  std::printf("renderer: %s\n", b.target->rendererName());
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int tick : {300, 900, 1500, 2100}) {
    const std::string game = "gameDraw/tick" + std::to_string(tick);
    const std::string plain = "plainSdl/tick" + std::to_string(tick);
    benchmark::RegisterBenchmark(game.c_str(), gameDraw, tick)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->Repetitions(5);
    benchmark::RegisterBenchmark(plain.c_str(), plainSdl, tick)
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->Repetitions(5);
    pairs.emplace_back(game, plain);
  }
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(pairs, 1.25);
  b.session.reset();
  b.target.reset();
  benchmark::Shutdown();
  return 0;
}
