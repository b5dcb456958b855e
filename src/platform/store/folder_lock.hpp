#pragma once
// The data folder's lock, which every copy of the game on that folder respects: an operation on
// a box (its fresh read, its change and its save) holds it throughout, so that copies rarely
// meet. It is an advisory lock on the folder itself, held through an open descriptor, so a
// killed game leaves no lock behind, and no lock file either. It is never worth a hang: when it
// cannot be had within a bounded wait, or the file system has no locks, the operation goes on
// without it (its save still replaces only the file it read) and the console says so.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

namespace platform {

/// How long an operation waits for another copy of the game to let the folder go. An operation
/// holds it for one read and one synced save, a few milliseconds even on a busy disk.
inline constexpr std::chrono::milliseconds kFolderLockWait{4000};

/// An open file descriptor, closed when this ends; -1 for none.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

/// Takes the lock (LOCK_SH or LOCK_EX) of the file open as `fd`, trying for at most `wait` while
/// another holds it; 0 once held, else the error that refused it.
int lockWithin(int fd, int operation, std::chrono::milliseconds wait);

class FolderLock {
 public:
  /// Reads share the lock with one another; a change holds it alone.
  enum class Mode { Shared, Exclusive };

  FolderLock() = default;  ///< not held
  /// Takes the lock of `folder`, waiting at most `wait`; an exclusive lock makes a missing
  /// folder first, since the save that follows would. A missing folder taken for reading holds
  /// nothing to protect and is not locked.
  FolderLock(const std::filesystem::path& folder, Mode mode, std::chrono::milliseconds wait);

  /// Whether the lock is held, so that no other copy can be writing in the folder.
  [[nodiscard]] bool held() const { return fd_.get() >= 0; }
  /// Why the lock is not held, for the console; empty when it is, or there was nothing to lock.
  [[nodiscard]] const std::string& fault() const { return fault_; }
  /// The fault is the file system's, and so will be the same at every operation.
  [[nodiscard]] bool unsupported() const { return unsupported_; }

 private:
  Descriptor fd_;
  std::string fault_;
  bool unsupported_ = false;
};

/// The folder's lock as one store takes it, one operation after another. Once a wait has run out
/// (a copy stopped while it holds the lock keeps it), the operations that follow wait only
/// briefly, until one has it again: each would otherwise hold the game as long.
class FolderAccess {
 public:
  FolderAccess(std::filesystem::path folder, std::chrono::milliseconds wait)
      : folder_(std::move(folder)), wait_(wait) {}

  /// The lock for one operation, held while alive. Without it, the console says why in one line:
  /// when a wait runs out, and once for a file system that gives none.
  [[nodiscard]] FolderLock hold(FolderLock::Mode mode);

 private:
  std::filesystem::path folder_;
  std::chrono::milliseconds wait_;
  bool keptElsewhere_ = false;
  bool toldUnsupported_ = false;
};

}  // namespace platform
