#pragma once
// The data folder's lock, which every copy of the game on that folder respects: an operation on
// a box (its fresh read, its change and its save) holds it throughout, so that no other copy
// writes the box in between and each sees what the others saved. It is an advisory lock on the
// folder itself, held through an open descriptor, so the system lets it go when the process
// ends in any way: a killed game leaves no lock behind, and no lock file either.
//
// The lock is never worth a hang: when it cannot be had within a bounded wait (another copy
// holds it and does not let go) or the folder's file system has no locks, the operation goes on
// without it, as a game alone on its folder would, and the console says so in one line.

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

namespace platform {

/// How long an operation waits for another copy of the game to let the folder go. An operation
/// holds it for one read and one synced save, a few milliseconds even on a busy disk.
inline constexpr std::chrono::milliseconds kFolderLockWait{4000};

class FolderLock {
 public:
  /// Reads share the lock with one another; a change holds it alone.
  enum class Mode { Shared, Exclusive };

  /// Not held.
  FolderLock() = default;
  /// Takes the lock of `folder`, waiting at most `wait`; an exclusive lock makes a missing
  /// folder first, since the save that follows would. A missing folder taken for reading holds
  /// nothing to protect and is not locked.
  FolderLock(const std::filesystem::path& folder, Mode mode, std::chrono::milliseconds wait);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Whether the lock is held, so that no other copy can be writing in the folder.
  [[nodiscard]] bool held() const { return fd_ >= 0; }
  /// Why the lock is not held, for the console; empty when it is, or when there was nothing to
  /// lock.
  [[nodiscard]] const std::string& fault() const { return fault_; }
  /// The fault is the file system's, and so will be the same at every operation.
  [[nodiscard]] bool unsupported() const { return unsupported_; }

 private:
  void release();

  int fd_ = -1;
  std::string fault_;
  bool unsupported_ = false;
};

/// The folder's lock as one store holds it: taken by the outermost of nested holds and let go
/// when that ends, since a second lock of the same folder from the same store would wait on the
/// first. A nested hold keeps the mode of the outermost one.
class FolderAccess {
 public:
  FolderAccess(std::filesystem::path folder, std::chrono::milliseconds wait);

  /// Holds the folder's lock (or, failing that, the operation's turn without it) while alive.
  class Hold {
   public:
    explicit Hold(FolderAccess* access) : access_(access) {}
    ~Hold();
    Hold(Hold&& other) noexcept : access_(std::exchange(other.access_, nullptr)) {}
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    FolderAccess* access_;
  };

  /// Takes the lock unless a hold of this store has it already. Without the lock, the console
  /// says why in one line: each time another copy keeps it too long, once for a file system
  /// that gives none.
  [[nodiscard]] Hold hold(FolderLock::Mode mode);
  /// Whether this store holds the lock now.
  [[nodiscard]] bool held() const { return lock_.held(); }

 private:
  std::filesystem::path folder_;
  std::chrono::milliseconds wait_;
  FolderLock lock_;
  int depth_ = 0;
  bool toldUnsupported_ = false;
};

}  // namespace platform
