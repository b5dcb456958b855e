#include "platform/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// The first pause between two tries, doubled after each up to the longest: an operation that
/// holds the lock is over within milliseconds, a hung one not for a long time.
constexpr std::chrono::microseconds kFirstPause{100};
constexpr std::chrono::microseconds kLongestPause{1000};

/// How long an operation waits once a wait has run out, until the lock is had again: long enough
/// for operations that others hold it for, far too short to hold the game.
constexpr std::chrono::milliseconds kBriefWait{100};

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int lockWithin(int fd, int operation, std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  std::chrono::microseconds pause = kFirstPause;
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) {
      return 0;
    }
    const int error = errno;
    if (error != EINTR && (error != EWOULDBLOCK || Clock::now() >= deadline)) {
      return error;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}

FolderLock::FolderLock(const fs::path& folder, Mode mode, std::chrono::milliseconds wait) {
  const fs::path path = folder.empty() ? fs::path(".") : folder;
  if (mode == Mode::Exclusive) {
    std::error_code ec;
    fs::create_directories(path, ec);
  }
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Nothing to read is there; and a change will meet the same fault in its save, and say so.
    return;
  }
  const int error = lockWithin(fd.get(), mode == Mode::Exclusive ? LOCK_EX : LOCK_SH, wait);
  if (error == 0) {
    fd_ = std::move(fd);
  } else if (error == EWOULDBLOCK) {
    fault_ =
        "another copy of the game held it for longer than " + std::to_string(wait.count()) + " ms";
  } else {
    fault_ = std::string("cannot lock it: ") + std::strerror(error);
    // Refused for good by the file system, not by another holder.
    unsupported_ = error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
  }
}

FolderLock FolderAccess::hold(FolderLock::Mode mode) {
  FolderLock lock(folder_, mode, keptElsewhere_ ? std::min(wait_, kBriefWait) : wait_);
  const bool failed = !lock.fault().empty();
  if (failed && !keptElsewhere_ && !(lock.unsupported() && toldUnsupported_)) {
    const char* until = lock.unsupported() ? "" : ", waiting only briefly until it is free";
    std::fprintf(stderr, "store: the data folder %s was not locked (%s); going on without it%s\n",
                 folder_.c_str(), lock.fault().c_str(), until);
  }
  keptElsewhere_ = failed && !lock.unsupported();
  toldUnsupported_ = toldUnsupported_ || lock.unsupported();
  return lock;
}

}  // namespace platform
