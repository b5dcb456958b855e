// Plays level 16 along its route frame by frame as the game's window would (a tick, a drawing,
// a present), then reloads the level 200 times. It reports the frame times, the image files
// decoded and the textures made from them along the route (after the play scene was made), each
// reload's frame (the reload, its first tick and its first drawing), and the memory: the peak
// resident size and the heap in use after the first reload and after the last. With --window the
// frames go to a window with the renderer the game would get; else to the off-screen software
// canvas.

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/texture_cache.hpp"
#include "screens/game_facts.hpp"
#include "session.hpp"
#include "usage.hpp"

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024;
    }
  }
  return 0;
}

double peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

double heapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024); }

void printTimes(const char* what, std::vector<double> ms, double limit) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))]; };
  const auto within = std::count_if(ms.begin(), ms.end(), [&](double t) { return t <= limit; });
  std::printf("%s: %zu, median %.2f ms, 99%% %.2f ms, max %.2f ms; %.1f%% within %.1f ms\n", what,
              ms.size(), at(0.5), at(0.99), ms.back(),
              100.0 * static_cast<double>(within) / static_cast<double>(ms.size()), limit);
}

/// The three longest frames, by their number along the route, so that a stall can be placed.
void printLongest(const std::vector<double>& ms) {
  std::vector<std::size_t> order(ms.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  const auto shown = std::min<std::size_t>(3, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&](std::size_t a, std::size_t b) { return ms[a] > ms[b]; });
  std::printf("longest frames along the route:");
  for (std::size_t i = 0; i < shown; ++i) {
    std::printf("%s frame %zu %.2f ms", i > 0 ? "," : "", order[i] + 1, ms[order[i]]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::askedForUsage(
          argc, argv,
          "usage: bench_frames [--window] [RELOADS]\n"
          "Level 16 along its route frame by frame, then RELOADS reloads (200): frame\n"
          "times, pictures decoded, memory. Off screen, or in a window with --window.\n")) {
    return 0;
  }
  const bool window = bench::takeWindowFlag(argc, argv);
  const int reloads = argc > 1 ? std::stoi(argv[1]) : 200;
  const std::vector<std::string> route = bench::routeFor(bench::kLevel);
  // The target is made first, for the game to load its pictures for it, and goes first, while
  // the session's host still holds SDL.
  auto frameTarget = std::make_unique<bench::FrameTarget>(window);
  bench::FrameTarget& target = *frameTarget;
  bench::Session session(bench::kLevel, 960, 640, &target.canvas());
  std::printf("renderer: %s\n", target.rendererName());
  platform::Context& p = session.platform();
  const platform::TextureCache& textures = p.display.textures();
  const int loadsBefore = textures.decodes() + textures.fileTextures();

  std::vector<double> frames;
  double last = nowMs();
  session.play(route, [&] {
    p.display.draw(target.canvas());
    target.finish();
    const double now = nowMs();
    frames.push_back(now - last);
    last = now;
  });
  printTimes("frames along the route (tick, drawing, present)", frames, 1000.0 / 60);
  printLongest(frames);
  std::printf("files decoded along the route: %d\n",
              textures.decodes() + textures.fileTextures() - loadsBefore);
  std::printf("memory after the route: resident %.1f MB, peak %.1f MB\n", residentMb(), peakMb());

  std::vector<double> reloadMs;
  double heapAfterFirst = 0, residentAfterFirst = 0;
  for (int i = 1; i <= reloads; ++i) {
    const double start = nowMs();
    p.composer.gotoScene(screens::scene::kReload);  // as the pause and finish overlays' reload does
    session.run("tick 1");
    p.display.draw(target.canvas());
    target.finish();
    reloadMs.push_back(nowMs() - start);
    session.run("tick 59");  // a second of the level, so that each run is under way
    if (i == 1) {
      heapAfterFirst = heapMb(), residentAfterFirst = residentMb();
    }
  }
  printTimes("reload frames (reload, first tick, first drawing)", reloadMs, 1000.0 / 60);
  std::printf("heap in use after 1 reload %.2f MB, after %d %.2f MB\n", heapAfterFirst, reloads,
              heapMb());
  std::printf("resident after 1 reload %.1f MB, after %d %.1f MB; peak %.1f MB\n",
              residentAfterFirst, reloads, residentMb(), peakMb());
  const auto live = session.app().host().context().display.liveObjects();
  std::printf("live display objects at the end: %zu\n", live);
  frameTarget.reset();
  return 0;
}
