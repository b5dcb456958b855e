// Heap allocations in each frame (a tick and a drawing) of level 16 along its route, counted by
// replacing the global operator new of this program. Most frames of a run are frames in which
// nothing happens: she runs, the level scrolls, and nothing is made, touched or removed. Those
// should allocate nothing. With --trace N, the allocations of the route's tick N are shown with
// their call stacks.

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "session.hpp"
#include "usage.hpp"

namespace {

long long allocations = 0;
bool tracing = false;

void noteAllocation() {
  ++allocations;
  if (!tracing) {
    return;
  }
  tracing = false;  // the stack's own allocations are not noted
  void* frames[24];
  const int depth = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation\n");
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  tracing = true;
}

void* allocate(std::size_t size) {
  noteAllocation();
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  noteAllocation();
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  noteAllocation();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  noteAllocation();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  if (bench::askedForUsage(
          argc, argv,
          "usage: bench_allocations [--trace TICK]\n"
          "Heap allocations in each frame of level 16 along its route; with --trace,\n"
          "those of the route's tick TICK with their call stacks.\n")) {
    return 0;
  }
  int traced = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--trace") {
      traced = std::stoi(argv[i + 1]);
    }
  }
  bench::Session session;
  const std::vector<std::string> route = bench::routeFor(bench::kLevel);
  bench::FrameTarget target(false);
  platform::Context& p = session.platform();
  // The first drawing makes the textures; frames are counted from the second on.
  p.display.draw(target.canvas());

  std::map<long long, int> framesByCount;
  std::vector<std::pair<int, long long>> busy;
  int tick = 0;
  long long before = allocations;
  session.play(
      route,
      [&] {
        p.display.draw(target.canvas());
        const long long made = allocations - before;
        ++framesByCount[made];
        if (made > 0) {
          busy.emplace_back(tick, made);
        }
        ++tick;
        tracing = false;
      },
      -1,
      [&] {
        before = allocations;  // a frame is its tick and its drawing, after the script's input
        tracing = tick == traced;
      });
  tracing = false;
  std::printf("frames: %d; frames by allocations made:", tick);
  for (const auto& [count, frames] : framesByCount) {
    std::printf(" %lld: %d,", count, frames);
  }
  std::printf("\nframes that allocated (tick: count):");
  for (const auto& [t, n] : busy) {
    std::printf(" %d:%lld", t, n);
  }
  std::printf("\n");
  return 0;
}
