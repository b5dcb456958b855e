// Writing a box file so that a kill at any moment leaves the old file or the new one whole, and
// so that nothing standing beside the box (a stale temporary file, a planted link) is written
// through.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/store/box_file.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 8;
constexpr std::string_view kSuffixLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string randomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kSuffixLetters.size() - 1);
  std::string suffix;
  for (int i = 0; i < kSuffixLength; ++i) suffix += kSuffixLetters[letter(random)];
  return suffix;
}

/// Creates a temporary file beside the box under a name not used before, made only when nothing
/// at all, not even a link, stands there; tmp receives its name. -1 (errno set) on failure.
int createTemporary(const fs::path& file, fs::path& tmp) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    tmp = file;
    tmp += ".tmp-" + randomSuffix();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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

/// Writes, syncs and closes fd; what went wrong, or empty.
std::string writeSynced(int fd, const std::string& text) {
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
  fs::path tmp;
  const int fd = createTemporary(file, tmp);
  if (fd < 0) return errnoText("cannot create the temporary file");
  std::string fault = writeSynced(fd, text);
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
