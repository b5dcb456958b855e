// Writing a file of a box so that a kill at any moment leaves the old file or the new one whole,
// and so that nothing standing beside it (a stale temporary file, a planted link) is written
// through.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include "platform/store/box_file.hpp"
#include "platform/store/folder_lock.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

/// What follows the file's name in the name of a temporary file; mkstemp fills in the Xs.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = ".tmp-XXXXXX";
/// What follows the box's file name in the name of a file of kept changes.
constexpr std::string_view kKeptChangesMark = ".changes-";

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

/// A temporary file beside `file` under a name not used before, made only where nothing at all,
/// not even a link, stands (mkstemp opens with O_CREAT | O_EXCL), and locked by this writer so
/// that nobody takes it for a killed write's leftover; `tmp` receives its name.
Descriptor createTemporary(const fs::path& file, fs::path& tmp) {
  std::string name = file.string();
  name += kTemporaryPattern;
  Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() >= 0) {
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    tmp = name;
  }
  return fd;
}

/// A temporary file of `file`, or of one of its files of kept changes: one of ours, or the single
/// fixed name that earlier versions used.
bool isTemporaryOf(const fs::path& entry, const fs::path& file) {
  const std::string name = entry.filename().string();
  const std::string box = file.filename().string();
  if (!name.starts_with(box)) {
    return false;
  }
  const std::string_view rest = std::string_view(name).substr(box.size());
  const std::string_view last =
      rest.substr(rest.size() - std::min(rest.size(), kTemporaryPattern.size()));
  return rest == ".tmp" ||
         (last.size() == kTemporaryPattern.size() && last.starts_with(kTemporaryMark) &&
          (rest.size() == last.size() || rest.starts_with(kKeptChangesMark)));
}

/// Whether the process that wrote a temporary of a file of kept changes may still be writing it.
/// Its writer locks it only after making it, and a holder may look in between; but the file's
/// name holds the writer's process (keptchanges::write), so the holder leaves it while that lives.
bool writerMayLive(const fs::path& entry, const fs::path& file) {
  const std::string rest = entry.filename().string().substr(file.filename().string().size());
  if (!rest.starts_with(kKeptChangesMark)) {
    return false;
  }
  // .changes-<time, 20 digits>-<process, 10 digits>-...
  constexpr std::size_t kProcessAt = kKeptChangesMark.size() + 21, kProcessDigits = 10;
  if (rest.size() < kProcessAt + kProcessDigits) {
    return false;
  }
  const std::string digits = rest.substr(kProcessAt, kProcessDigits);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const long process = std::stol(digits);
  return process > 0 && process <= std::numeric_limits<pid_t>::max() &&
         (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH);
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

void syncFolder(const fs::path& folder) {
  const Descriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    ::fsync(fd.get());
  }
}

/// One write through a temporary file; what went wrong, or empty. `vanished` tells that the
/// temporary file was gone at the rename: taken, between its making and its lock, for a killed
/// write's leftover.
std::string writeOnce(const fs::path& file, const std::string& text, bool& vanished) {
  fs::path tmp;
  const Descriptor fd = createTemporary(file, tmp);
  if (fd.get() < 0) {
    return errnoText("cannot create the temporary file");
  }
  std::string fault;
  if (!writeAll(fd.get(), text)) {
    fault = errnoText("cannot write");
  } else if (::fsync(fd.get()) != 0) {
    fault = errnoText("cannot sync");
  } else if (::rename(tmp.c_str(), file.c_str()) != 0) {
    vanished = errno == ENOENT;
    fault = errnoText("cannot rename");
  }
  // Renamed while still open and locked, so the name was never a leftover's for an instant.
  if (!fault.empty()) {
    ::unlink(tmp.c_str());
  }
  return fault;
}

}  // namespace

std::string writeWhole(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  bool vanished = false;
  std::string fault = writeOnce(file, text, vanished);
  if (vanished) {
    vanished = false;
    fault = writeOnce(file, text, vanished);
  }
  if (fault.empty()) {
    syncFolder(file.parent_path());
  }
  return fault;
}

void removeStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ec)) {
    if (!isTemporaryOf(entry.path(), file) || writerMayLive(entry.path(), file)) {
      continue;
    }
    // A link is removed itself, never what it leads to; a file its writer still holds is left.
    const Descriptor fd(
        ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
      ::unlink(entry.path().c_str());
    }
  }
}

}  // namespace platform::boxfile
