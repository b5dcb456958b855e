// Writing a box file so that a kill at any moment leaves the old file or the new one whole, that
// nothing standing beside the box (a stale temporary file, a planted link) is written through,
// and that a save never replaces what another save put there since the box was read.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/store/box_file.hpp"
#include "platform/store/folder_lock.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

/// What follows the box's file name in the name of a temporary file; mkstemp fills in the Xs.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = ".tmp-XXXXXX";
/// How long a save waits for its turn on the box's file: another holds it for a look and a rename.
constexpr std::chrono::milliseconds kTurnWait{1000};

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
  return name == box + ".tmp" || (name.size() == box.size() + kTemporaryPattern.size() &&
                                  name.starts_with(box + std::string(kTemporaryMark)));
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

/// Writes, syncs and closes fd; what went wrong, or empty.
std::string writeSynced(int fd, const std::string& text) {
  std::string fault;
  if (!writeAll(fd, text)) {
    fault = errnoText("cannot write");
  }
  if (fault.empty() && ::fsync(fd) != 0) {
    fault = errnoText("cannot sync");
  }
  if (::close(fd) != 0 && fault.empty()) {
    fault = errnoText("cannot close");
  }
  return fault;
}

/// The lock of the box's file itself, by which saves take turns for their look at the file and
/// their rename, let go when the result ends: so copies that went on without the folder's lock
/// do not meet in between. A turn not had soon (its holder stopped just then) is gone without.
Descriptor takeTurn(const fs::path& file) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() >= 0) {
    lockWithin(fd.get(), LOCK_EX, kTurnWait);
  }
  return fd;
}

void syncFolder(const fs::path& folder) {
  const Descriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    ::fsync(fd.get());
  }
}

/// Renames tmp over the box's file; where none stood when the box was read, only where none
/// stands still (another save may have made it meanwhile), where the file system can tell.
bool putInPlace(const fs::path& tmp, const fs::path& file, bool absent) {
  if (absent && ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  return (!absent || errno == EINVAL) && ::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

Written write(const fs::path& file, const std::string& text, const Identity& expected,
              Folder folder) {
  using Outcome = Written::Outcome;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp;
  const int fd = createTemporary(file, tmp);
  if (fd < 0) {
    return {Outcome::Failed, errnoText("cannot create the temporary file"), {}};
  }
  std::string fault = writeSynced(fd, text);
  const Identity identity = lookAt(tmp);
  // The sync is the long part of a save, and a copy may be stopped within it: what stands under
  // the box's name now decides, not what stood there when the save began. The look and the
  // rename are one turn of the saves of every copy.
  const Descriptor turn = fault.empty() ? takeTurn(file) : Descriptor();
  bool replaced = fault.empty() && lookAt(file) != expected;
  if (fault.empty() && !replaced && !putInPlace(tmp, file, !expected.present)) {
    // Gone, the temporary file was taken for a killed save's leftover by a holder of the lock,
    // while this save went on without it.
    replaced = errno == ENOENT || errno == EEXIST;
    fault = replaced ? "" : errnoText("cannot rename");
  }
  if (replaced || !fault.empty()) {
    ::unlink(tmp.c_str());
    return {replaced ? Outcome::Replaced : Outcome::Failed, fault, {}};
  }
  if (folder == Folder::Locked) {
    removeStaleTemporaries(file);
  }
  syncFolder(file.parent_path());
  return {Outcome::Saved, {}, identity};
}

}  // namespace platform::boxfile
