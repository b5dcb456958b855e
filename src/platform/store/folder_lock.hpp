#pragma once
// The data folder's lock: an advisory lock (flock) on the folder itself, through one descriptor
// that this process keeps open while any store works on the folder. A killed game leaves no lock
// behind, and no lock file either. It is tried, never waited for on the game's thread, and never
// given up by anyone but its holder.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace platform {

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

class FolderLock;

/// A data folder as this process holds it: every store on the same folder shares one, and with it
/// one descriptor, so that two stores of one process never lock each other out. One operation at
/// a time: an operation started inside another is a fault of the caller (an assertion in debug
/// builds; in others it goes on as if another copy held the folder).
class DataFolder {
 public:
  /// The one for that folder in this process, made when there is none.
  static std::shared_ptr<DataFolder> of(const std::filesystem::path& folder);
  explicit DataFolder(std::filesystem::path folder);

  /// The lock, taken at once or not at all; makes a missing folder first, since a save would.
  [[nodiscard]] FolderLock tryLock();
  /// The lock, waiting for another copy to let it go at most `wait`.
  [[nodiscard]] FolderLock lockWithin(std::chrono::milliseconds wait);
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  friend class FolderLock;
  /// The descriptor of the folder as it stands now (opened anew when the folder was made again);
  /// -1 when it cannot be opened, errno set.
  int descriptor();

  std::filesystem::path path_;
  Descriptor fd_;
  pid_t pid_;  ///< the process whose descriptor fd_ is: a forked child opens its own
  bool inOperation_ = false;
};

/// The outcome of one try for the lock, held while this lives.
class FolderLock {
 public:
  /// Held by this operation; Busy: another copy holds it; None: the folder gives no locks, or
  /// cannot be opened, so nobody can hold one.
  enum class State { Held, Busy, None };

  FolderLock() = default;  ///< State::None, for a box kept in memory only
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();

  [[nodiscard]] State state() const { return state_; }
  /// With State::None, why, for the console; empty for a box kept in memory only.
  [[nodiscard]] const std::string& fault() const { return fault_; }

 private:
  friend class DataFolder;
  FolderLock(DataFolder* folder, State state, std::string fault = {});

  DataFolder* folder_ = nullptr;  ///< the folder whose operation this is, or none
  State state_ = State::None;
  std::string fault_;
};

}  // namespace platform
