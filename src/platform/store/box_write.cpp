// Writing a box file so that a kill at any moment leaves the old file or the new one whole, so
// that nothing standing beside the box (a stale temporary file, a planted link) is written
// through, and so that a save never replaces what another save put there after the box was read.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/store/box_file.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

/// What follows the box's file name in the name of a temporary file; mkstemp fills in the Xs.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = ".tmp-XXXXXX";
/// How long a save made without the folder's lock waits for its turn on the box's file, and how
/// long between two tries: another save holds it for one write and sync.
constexpr std::chrono::milliseconds kTurnWait{1000};
constexpr std::chrono::milliseconds kTurnPause{1};

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

/// Creates a temporary file beside the box under a name not used before, made only when nothing
/// at all, not even a link, stands there (mkstemp opens with O_CREAT | O_EXCL); tmp receives its
/// name. -1 (errno set) on failure.
int createTemporary(const fs::path& file, fs::path& tmp) {
  std::string name = file.string();
  name += kTemporaryPattern;
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    tmp = name;
  }
  return fd;
}

/// A temporary file of this box that a save killed halfway left behind: one of ours, or the
/// single fixed name that earlier versions used.
bool isStaleTemporary(const fs::path& entry, const fs::path& file) {
  const std::string name = entry.filename().string();
  const std::string box = file.filename().string();
  if (name == box + ".tmp") {
    return true;
  }
  const std::string ours = box + std::string(kTemporaryMark);
  return name.size() == box.size() + kTemporaryPattern.size() && name.starts_with(ours);
}

/// Removes what earlier killed saves of this box left beside it. A link is removed itself, never
/// what it leads to.
void removeStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    if (isStaleTemporary(entry.path(), file)) {
      ::unlink(entry.path().c_str());
    }
  }
}

/// Writes all of text to fd, going on after short writes.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

/// Writes, syncs and closes fd, taking the identity of the file written; what went wrong, or
/// empty.
std::string writeSynced(int fd, const std::string& text, Identity& identity) {
  std::string fault;
  struct stat info {};
  if (!writeAll(fd, text)) {
    fault = errnoText("cannot write");
  }
  if (fault.empty() && ::fsync(fd) != 0) {
    fault = errnoText("cannot sync");
  }
  if (fault.empty() && ::fstat(fd, &info) != 0) {
    fault = errnoText("cannot look at the temporary file");
  }
  if (::close(fd) != 0 && fault.empty()) {
    fault = errnoText("cannot close");
  }
  identity = identityOf(info);
  return fault;
}

/// The lock of the box's file itself, by which the saves made without the folder's lock take
/// turns, let go when this ends. A turn not had soon (its holder may be stopped too) is gone
/// without: the look before the rename still guards the save.
class Turn {
 public:
  explicit Turn(const fs::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    const auto deadline = std::chrono::steady_clock::now() + kTurnWait;
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kTurnPause);
    }
  }
  ~Turn() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  int fd_;
};

/// The file under that name now. One that cannot be looked at matches no file that was read.
Identity lookAt(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    return identityOf(info);
  }
  return errno == ENOENT ? Identity{} : Identity{true};
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Written write(const fs::path& file, const std::string& text, const Identity& expected,
              Folder folder) {
  using Outcome = Written::Outcome;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::optional<Turn> turn;
  if (folder == Folder::Unlocked) {
    turn.emplace(file);
  }
  fs::path tmp;
  const int fd = createTemporary(file, tmp);
  if (fd < 0) {
    return {Outcome::Failed, errnoText("cannot create the temporary file"), {}};
  }
  Identity identity;
  const std::string fault = writeSynced(fd, text, identity);
  if (!fault.empty()) {
    ::unlink(tmp.c_str());
    return {Outcome::Failed, fault, {}};
  }
  // The sync is the long part of a save, and a copy may be stopped within it: what stands under
  // the box's name now decides, not what stood there when the save began.
  if (lookAt(file) != expected) {
    ::unlink(tmp.c_str());
    return {Outcome::Replaced, {}, {}};
  }
  // Made only where none stands, should the box be absent: another save may make it meanwhile.
  const bool placed = expected.present ? ::rename(tmp.c_str(), file.c_str()) == 0
                                       : ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(),
                                                     RENAME_NOREPLACE) == 0;
  if (!placed) {
    // Gone, the temporary file was taken for a killed save's leftover by a holder of the lock,
    // while this save went on without it.
    const bool lost = errno == ENOENT || errno == EEXIST;
    Written failed{
        lost ? Outcome::Replaced : Outcome::Failed, lost ? "" : errnoText("cannot rename"), {}};
    ::unlink(tmp.c_str());
    return failed;
  }
  if (folder == Folder::Locked) {
    removeStaleTemporaries(file);
  }
  syncFolder(file.parent_path());
  return {Outcome::Saved, {}, identity};
}

}  // namespace platform::boxfile
