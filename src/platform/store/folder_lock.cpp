#include "platform/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace platform {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// The first pause between two tries, doubled after each up to the longest: an operation that
/// holds the lock is over within milliseconds, a hung one not for a long time.
constexpr std::chrono::microseconds kFirstPause{100};
constexpr std::chrono::microseconds kLongestPause{1000};

/// The lock on the descriptor was refused for good by the file system, not by another holder.
bool refusedByFileSystem(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
}

}  // namespace

FolderLock::FolderLock(const fs::path& folder, Mode mode, std::chrono::milliseconds wait) {
  const fs::path path = folder.empty() ? fs::path(".") : folder;
  if (mode == Mode::Exclusive) {
    std::error_code ec;
    fs::create_directories(path, ec);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // Nothing to read is there; and a change will meet the same fault in its save, and say so.
    return;
  }
  const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const Clock::time_point deadline = Clock::now() + wait;
  std::chrono::microseconds pause = kFirstPause;
  for (;;) {
    if (::flock(fd, operation) == 0) {
      fd_ = fd;
      return;
    }
    const int error = errno;
    if (error == EINTR) {
      continue;
    }
    if (error != EWOULDBLOCK) {
      fault_ = std::string("cannot lock it: ") + std::strerror(error);
      unsupported_ = refusedByFileSystem(error);
      break;
    }
    if (Clock::now() >= deadline) {
      fault_ = "another copy of the game held it for longer than " + std::to_string(wait.count()) +
               " ms";
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
  ::close(fd);
}

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      fault_(std::move(other.fault_)),
      unsupported_(other.unsupported_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    fault_ = std::move(other.fault_);
    unsupported_ = other.unsupported_;
  }
  return *this;
}

void FolderLock::release() {
  if (fd_ >= 0) {
    // Closing the only descriptor of the lock lets it go.
    ::close(fd_);
    fd_ = -1;
  }
}

FolderAccess::FolderAccess(fs::path folder, std::chrono::milliseconds wait)
    : folder_(std::move(folder)), wait_(wait) {}

FolderLock FolderAccess::hold(FolderLock::Mode mode) {
  FolderLock lock(folder_, mode, keptElsewhere_ ? std::chrono::milliseconds{0} : wait_);
  const bool failed = !lock.fault().empty();
  const bool tell = failed && !keptElsewhere_ && !(lock.unsupported() && toldUnsupported_);
  if (tell) {
    const char* until = lock.unsupported() ? "" : ", not waiting again until it is free";
    std::fprintf(stderr, "store: the data folder %s was not locked (%s); going on without it%s\n",
                 folder_.c_str(), lock.fault().c_str(), until);
  }
  keptElsewhere_ = failed && !lock.unsupported();
  toldUnsupported_ = toldUnsupported_ || lock.unsupported();
  return lock;
}

}  // namespace platform
