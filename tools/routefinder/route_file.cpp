/*
 * Writes a route so that its path holds either the old content or the whole new one. The
 * constructor checks the path and makes a scratch file beside it, `write` fills that and renames
 * it over the path, and the destructor removes a scratch file that was never moved.
 */
#include "route_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace routefinder {
namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& path, const std::string& why) {
  throw std::runtime_error("cannot write " + path.string() + ": " + why);
}

/// The permissions that a file made in the usual way would get.
mode_t usualMode() {
  // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

RouteFile::RouteFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code error;
  if (std::filesystem::is_directory(path_, error)) {
    cannotWrite(path_, "it is a folder");
  }
  const std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
  if (!std::filesystem::is_directory(folder, error)) {
    cannotWrite(path_, "no folder " + folder.string());
  }
  // In the same folder, so that the rename never has to cross file systems.
  std::string name = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    cannotWrite(path_, std::strerror(errno));
  }
  // mkstemp gives the owner alone access, and the rename would carry that over to the route.
  fchmod(fd, usualMode());
  close(fd);
  scratch_ = name;
}

RouteFile::~RouteFile() {
  if (!scratch_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(scratch_, ignored);
  }
}

void RouteFile::write(const std::string& text) {
  {
    std::ofstream out(scratch_, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    // Tested after the flush, or an error on text still buffered would go unseen.
    if (!out) {
      cannotWrite(path_, "the write failed");
    }
  }
  std::error_code error;
  std::filesystem::rename(scratch_, path_, error);
  if (error) {
    cannotWrite(path_, error.message());
  }
  scratch_.clear();
}

}  // namespace routefinder
