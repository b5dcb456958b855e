// Writing a box file so that a kill at any moment leaves the old file or the new one whole, and
// so that nothing standing beside the box (a stale temporary file, a planted link) is written
// through.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/box_file.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

/// What follows the box's file name in the name of a temporary file; mkstemp fills in the Xs.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = ".tmp-XXXXXX";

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

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string write(const fs::path& file, const std::string& text, Leftovers leftovers) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp;
  const int fd = createTemporary(file, tmp);
  if (fd < 0) {
    return errnoText("cannot create the temporary file");
  }
  std::string fault = writeSynced(fd, text);
  if (fault.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) {
    fault = errnoText("cannot rename");
  }
  if (!fault.empty()) {
    ::unlink(tmp.c_str());
    return fault;
  }
  if (leftovers == Leftovers::Remove) {
    removeStaleTemporaries(file);
  }
  syncFolder(file.parent_path());
  return {};
}

}  // namespace platform::boxfile
