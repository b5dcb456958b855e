#pragma once
// The data folder's lock, which every copy of the game on that folder respects: an operation on
// a box (its fresh read, its change and its save) holds it throughout, so that no other copy
// writes the box in between and each sees what the others saved. It is an advisory lock on the
// folder itself, held through an open descriptor, so the system lets it go when the process
// ends in any way: a killed game leaves no lock behind, and no lock file either.
//
// The lock is never worth a hang: when it cannot be had within a bounded wait (another copy
// holds it and does not let go) or the folder's file system has no locks, the operation goes on
// without it, and the console says so in one line. Its save then still replaces only the file
// that it read, as every save does, so the lock only makes it rare that a save must be made
// again over another copy's.

#include <chrono>
#include <filesystem>
#include <string>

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

/// The folder's lock as one store takes it, one operation after another. Once a wait has run
/// out (a copy stopped while it holds the lock keeps it for as long as it is stopped), the
/// operations that follow only try the lock, without waiting, until one has it again: each
/// would otherwise hold the game for the whole wait. A save made without the lock is still safe
/// (boxfile::write), only less often spared a second try.
class FolderAccess {
 public:
  FolderAccess(std::filesystem::path folder, std::chrono::milliseconds wait);

  /// The lock for one operation, which holds it while alive; the operations of one store follow
  /// one another. Without the lock, the console says why in one line: when a wait runs out, and
  /// once for a file system that gives none.
  [[nodiscard]] FolderLock hold(FolderLock::Mode mode);

 private:
  std::filesystem::path folder_;
  std::chrono::milliseconds wait_;
  bool keptElsewhere_ = false;
  bool toldUnsupported_ = false;
};

}  // namespace platform
