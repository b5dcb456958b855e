// Reading the files of a box. They come from outside: they may be damaged, nested without end,
// links, not files at all, or ones that this process may not read. None of these may crash or
// block the game, and none may lead to the file being lost.

#include "platform/store/box_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/store/folder_lock.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kNotRegular = "not a regular file";
constexpr std::size_t kChunk = std::size_t{64} * 1024;

Text faultOf(const std::string& why) { return {true, {}, why}; }
Text tooLarge() { return faultOf("larger than " + std::to_string(kMaxBytes) + " bytes"); }

fs::path damagedName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) {
      return candidate;
    }
  }
}

}  // namespace

Standing standingAt(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    return {};
  }
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNsPerSecond + info.st_ctim.tv_nsec};
}

bool present(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 || errno != ENOENT;
}

Text readText(const fs::path& file) {
  struct stat info {};
  // Looked at before opening, so that a link, a device or a pipe is never opened.
  if (::lstat(file.c_str(), &info) != 0) {
    return errno == ENOENT ? Text{} : faultOf(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return faultOf(kNotRegular);
  }
  // Not following, not blocking, and looked at again, in case something else took its place.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    return errno == ENOENT ? Text{} : faultOf(errno == ELOOP ? kNotRegular : std::strerror(errno));
  }
  if (::fstat(fd.get(), &info) != 0) {
    return faultOf(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return faultOf(kNotRegular);
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
    return tooLarge();
  }
  Text read{true, {}, {}};
  read.text.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, kChunk> chunk;
  for (;;) {
    // Bounded as it is read, since the file may grow meanwhile.
    if (read.text.size() > kMaxBytes) {
      return tooLarge();
    }
    const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return faultOf(std::strerror(errno));
    }
    if (n == 0) {
      return read;
    }
    read.text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

std::string parse(const std::string& text, json& object) {
  using Event = json::parse_event_t;
  bool tooDeep = false;
  // A container that starts beyond the limit is dropped at once, so it is never built.
  const auto limit = [&tooDeep](int depth, Event event, json& /*parsed*/) {
    const bool beyond =
        (event == Event::object_start || event == Event::array_start) && depth >= kMaxNesting;
    tooDeep = tooDeep || beyond;
    return !beyond;
  };
  object = json::parse(text, limit, false);
  if (object.is_discarded()) {
    return "not JSON";
  }
  if (!object.is_object()) {
    return "not an object";
  }
  return tooDeep ? "nested too deeply" : "";
}

std::string moveAside(const fs::path& file, const std::string& fault) {
  const fs::path aside = damagedName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    return "store: " + file.string() + " is damaged (" + fault +
           ") and could not be moved aside: " + ec.message();
  }
  return "store: " + file.string() + " is damaged (" + fault + "); kept as " +
         aside.filename().string();
}

Contents read(const fs::path& file, bool mayMoveAside) {
  const Text raw = readText(file);
  if (!raw.fault.empty()) {
    return {json::object(), true,
            "store: " + file.string() + " cannot be read (" + raw.fault +
                "); starting empty, leaving it as it is and saving nothing into it"};
  }
  Contents contents;
  if (!raw.present) {
    return contents;
  }
  const std::string fault = parse(raw.text, contents.object);
  if (!fault.empty()) {
    contents.object = json::object();
    contents.message =
        mayMoveAside ? moveAside(file, fault) + ", starting empty"
                     : "store: " + file.string() + " is damaged (" + fault + "); starting empty";
  }
  return contents;
}

}  // namespace platform::boxfile
