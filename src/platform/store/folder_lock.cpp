/*
 * Takes and releases the exclusive flock that lets one process at a time save into a data folder.
 * A caller gets the shared folder object, asks it for a lock, and keeps the returned lock object
 * for as long as its operation runs. That object points back at the folder without owning it, so
 * the folder must outlive it. Both sides share the folder's descriptor and its in-operation flag.
 */
#include "platform/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

namespace platform {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// Between two tries while waiting at exit: the holder is over within milliseconds, if at all.
constexpr std::chrono::milliseconds kPause{5};

/// Whether the lock is refused by the file system itself, and so will be at every try.
bool unsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

DataFolder::DataFolder(fs::path folder) : path_(std::move(folder)), pid_(::getpid()) {}

std::shared_ptr<DataFolder> DataFolder::of(const fs::path& folder) {
  // Weak pointers let a folder close with its last store. Keys are normalized as text only: a/./b
  // and a/b share one entry, but a link to the folder gets its own.
  static std::map<fs::path, std::weak_ptr<DataFolder>> open;
  const fs::path key = folder.lexically_normal();
  std::shared_ptr<DataFolder> found = open[key].lock();
  if (!found || found->pid_ != ::getpid()) {
    found = std::make_shared<DataFolder>(folder);
    open[key] = found;
  }
  return found;
}

int DataFolder::descriptor() {
  const fs::path path = path_.empty() ? fs::path(".") : path_;
  std::error_code ec;
  fs::create_directories(path, ec);
  struct stat now {
  }, held{};
  // A folder deleted and made again has another inode; a lock on the old descriptor would exclude
  // nobody who opens the new one.
  const bool current = fd_.get() >= 0 && pid_ == ::getpid() && ::stat(path.c_str(), &now) == 0 &&
                       ::fstat(fd_.get(), &held) == 0 && sameFile(now, held);
  if (!current) {
    fd_ = Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    pid_ = ::getpid();
  }
  return fd_.get();
}

FolderLock DataFolder::tryLock() { return lockWithin(std::chrono::milliseconds(0)); }

FolderLock DataFolder::lockWithin(std::chrono::milliseconds wait) {
  assert(!inOperation_ && "a store operation started inside another on the same folder");
  if (inOperation_) {
    // No folder is passed, so ending this refused lock leaves the outer operation's flag set.
    return {nullptr, FolderLock::State::Busy};
  }
  const int fd = descriptor();
  if (fd < 0) {
    return {nullptr, FolderLock::State::None,
            std::string("cannot open it: ") + std::strerror(errno)};
  }
  const Clock::time_point deadline = Clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return {this, FolderLock::State::Held};
    }
    const int error = errno;
    if (unsupported(error)) {
      return {nullptr, FolderLock::State::None, std::string("no locks: ") + std::strerror(error)};
    }
    // With a wait of 12 ms, tries fall at about 0, 5, 10 and 15 ms, and the last gives Busy; a
    // zero wait gives up at the first refusal.
    if (error != EINTR && (error != EWOULDBLOCK || Clock::now() >= deadline)) {
      return {this, FolderLock::State::Busy};
    }
    std::this_thread::sleep_for(kPause);
  }
}

FolderLock::FolderLock(DataFolder* folder, State state, std::string fault)
    : folder_(folder), state_(state), fault_(std::move(fault)) {
  if (folder_ != nullptr) {
    folder_->inOperation_ = true;
  }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folder_(std::exchange(other.folder_, nullptr)),
      state_(std::exchange(other.state_, State::None)),
      fault_(std::move(other.fault_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  // The lock held here before passes to other, whose destructor releases it.
  std::swap(folder_, other.folder_);
  std::swap(state_, other.state_);
  std::swap(fault_, other.fault_);
  return *this;
}

FolderLock::~FolderLock() {
  if (folder_ == nullptr) {
    return;
  }
  // The descriptor stays open for later operations, so the unlock must be explicit.
  if (state_ == State::Held) {
    ::flock(folder_->fd_.get(), LOCK_UN);
  }
  folder_->inOperation_ = false;
}

}  // namespace platform
