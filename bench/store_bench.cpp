// The cost of one operation on the progress box with the data folder's lock: the fresh read, one
// entry changed and the synced save; a reading alone; and the lock tried and let go alone, so
// that its share of an operation shows within the same run. Then the same change while another
// copy holds the folder (kept aside), the change after that which folds them all in, and the
// change by several processes on one folder at once. None of these is on a per-frame path.
//
//   bench_store [OPERATIONS] [PROCESSES]   (300 operations, 4 processes)

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/store.hpp"
#include "usage.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::Descriptor;

namespace {

constexpr int kLevels = 18;
constexpr const char* kBox = "qellm_levels";
/// Entries in a list far longer than the game's, written back by the game entry by entry.
constexpr int kLongList = 30000;

/// A box as the game keeps it after a first launch.
void writeFirstLaunch(platform::Store& store) {
  platform::BoxChange box = store.change(kBox);
  nlohmann::json locked = nlohmann::json::array({false});
  for (int n = 2; n <= kLevels; ++n) {
    locked.push_back(true);
  }
  box.set("currentPage", 1);
  box.set("userName", "UserName");
  box.set("audioOn", true);
  box.set("locked", locked);
  box.set("starsOnLevel", std::vector<int>(kLevels, 0));
  box.set("levelScores", std::vector<int>(kLevels, 0));
  box.save();
}

/// Times `operation` `count` times; microseconds, sorted.
template <class F>
std::vector<double> timed(int count, F operation) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) {
    const Clock::time_point start = Clock::now();
    operation(i);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times;
}

void report(const char* what, const std::vector<double>& sorted) {
  const auto at = [&sorted](double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
  };
  std::printf("%-44s median %9.1f us   99th %9.1f us   longest %9.1f us   (%zu)\n", what, at(0.5),
              at(0.99), sorted.back(), sorted.size());
}

/// One entry changed, as a clear of a level changes one: a new value each time, so that every
/// save writes.
void changeOne(platform::Store& store, int i) {
  platform::BoxChange box = store.change(kBox);
  box.setEntry("levelScores", static_cast<std::size_t>(i % kLevels), i + 1);
  box.save();
}

/// A box whose lists the game writes back otherwise, entry by entry, as a start on a list of
/// that many entries that are not in the game's form does: the whole change in one operation.
void changeEveryEntry(platform::Store& store, int entries, int run) {
  platform::BoxChange box = store.change(kBox);
  for (int i = 0; i < entries; ++i) {
    box.setEntry("locked", static_cast<std::size_t>(i), (i + run) % 2 == 0);
  }
  box.save();
}

/// Several processes at once, each timing its own changes; the times go back through a pipe.
std::vector<double> together(const fs::path& folder, int processes, int count) {
  std::vector<std::pair<pid_t, int>> children;
  for (int p = 0; p < processes; ++p) {
    int fds[2];
    if (::pipe(fds) != 0) {
      std::exit(1);
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      platform::Store store(folder);
      const std::vector<double> times =
          timed(count, [&](int i) { changeOne(store, i * processes + p); });
      const auto bytes = static_cast<ssize_t>(times.size() * sizeof(double));
      ::_exit(::write(fds[1], times.data(), static_cast<std::size_t>(bytes)) == bytes ? 0 : 1);
    }
    ::close(fds[1]);
    children.emplace_back(child, fds[0]);
  }
  std::vector<double> all;
  for (const auto& [child, fd] : children) {
    std::vector<double> times(static_cast<std::size_t>(count));
    std::size_t done = 0;
    auto* bytes = reinterpret_cast<char*>(times.data());
    const std::size_t size = times.size() * sizeof(double);
    while (done < size) {
      const ssize_t n = ::read(fd, bytes + done, size - done);
      if (n <= 0) {
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ::waitpid(child, nullptr, 0);
    all.insert(all.end(), times.begin(), times.begin() + static_cast<long>(done / sizeof(double)));
  }
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::askedForUsage(
          argc, argv,
          "usage: bench_store [OPERATIONS] [PROCESSES]\n"
          "One operation on the progress box with the folder's lock, OPERATIONS times\n"
          "(300), alone and by PROCESSES processes at once (4).\n")) {
    return 0;
  }
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const int processes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
  const fs::path folder = fs::temp_directory_path() / ("bench-store-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    platform::Store store(folder);
    writeFirstLaunch(store);
    const std::shared_ptr<platform::DataFolder> shared = platform::DataFolder::of(folder);
    report("the lock alone, tried and let go",
           timed(count, [&](int) { const platform::FolderLock lock = shared->tryLock(); }));
    report("a reading (fresh read, no lock)",
           timed(count, [&](int) { (void)store.read(kBox).entry("starsOnLevel", 0); }));
    report("a change (lock, fresh read, one entry, save)",
           timed(count, [&](int i) { changeOne(store, i); }));
    {
      const Descriptor other(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
      ::flock(other.get(), LOCK_EX);
      report("a change kept aside, the folder held elsewhere",
             timed(count, [&](int i) { changeOne(store, i); }));
    }
    report("the next change, folding them all in", timed(1, [&](int i) { changeOne(store, i); }));
  }
  const std::string label = "a change, " + std::to_string(processes) + " processes at once";
  report(label.c_str(), together(folder, processes, count));
  // Last, since its list stays in the box and would slow every operation after it.
  platform::Store store(folder);
  report("30 000 entries changed in one operation",
         timed(3, [&](int run) { changeEveryEntry(store, kLongList, run); }));
  fs::remove_all(folder);
  return 0;
}
