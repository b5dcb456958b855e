// Writing a box file so that a kill at any moment leaves the old file or the new one whole.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/box_file.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

/// Writes all of text to fd, going on after short writes.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string writeSynced(const fs::path& tmp, const std::string& text) {
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errnoText("cannot create the temporary file");
  std::string fault;
  if (!writeAll(fd, text)) fault = errnoText("cannot write");
  if (fault.empty() && ::fsync(fd) != 0) fault = errnoText("cannot sync");
  if (::close(fd) != 0 && fault.empty()) fault = errnoText("cannot close");
  return fault;
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string write(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  std::string fault = writeSynced(tmp, text);
  if (fault.empty() && ::rename(tmp.c_str(), file.c_str()) != 0) {
    fault = errnoText("cannot rename");
  }
  if (!fault.empty()) {
    ::unlink(tmp.c_str());
    return fault;
  }
  syncFolder(file.parent_path());
  return {};
}

}  // namespace platform::boxfile
