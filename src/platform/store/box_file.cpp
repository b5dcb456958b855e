// Reading a box file. The file comes from outside: it may be damaged, nested without end, not a
// file at all, or one that this process may not read. None of these may crash or block the
// game, and none may lead to the file being lost.

#include "platform/store/box_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/store/folder_lock.hpp"

namespace platform::boxfile {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kNotRegular = "not a regular file";
constexpr std::size_t kChunk = std::size_t{64} * 1024;

Identity identityOf(const struct stat& info) {
  return {true,
          info.st_dev,
          info.st_ino,
          static_cast<std::uint64_t>(info.st_size),
          info.st_mtim.tv_sec,
          info.st_mtim.tv_nsec};
}

/// The whole text of a file, or why it could not be had. An absent file is no fault.
struct Raw {
  Identity identity;
  std::string text;
  std::string fault;
};

Raw faultOf(const std::string& why) { return {{true}, {}, why}; }
Raw tooLarge() { return faultOf("larger than " + std::to_string(kMaxBytes) + " bytes"); }

Raw readRaw(const fs::path& file) {
  struct stat info {};
  // Looked at before opening, so that a device or a pipe is never opened.
  if (::stat(file.c_str(), &info) != 0) {
    return errno == ENOENT ? Raw{} : faultOf(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return faultOf(kNotRegular);
  }
  // Not blocking, and looked at again, in case something else has taken the file's place.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
    return faultOf(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return faultOf(kNotRegular);
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
    return tooLarge();
  }
  Raw raw{identityOf(info), {}, {}};
  raw.text.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, kChunk> chunk;
  for (;;) {
    // Bounded as it is read, since the file may grow meanwhile.
    if (raw.text.size() > kMaxBytes) {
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
      return raw;
    }
    raw.text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

/// Parses the text into value; the fault that makes it a damaged box, or empty.
std::string parse(const std::string& text, json& value) {
  using Event = json::parse_event_t;
  bool tooDeep = false;
  // A container that starts beyond the limit is dropped at once, so it is never built.
  const auto limit = [&tooDeep](int depth, Event event, json& /*parsed*/) {
    const bool beyond =
        (event == Event::object_start || event == Event::array_start) && depth >= kMaxNesting;
    tooDeep = tooDeep || beyond;
    return !beyond;
  };
  value = json::parse(text, limit, false);
  if (value.is_discarded()) {
    return "not JSON";
  }
  if (!value.is_object()) {
    return "not an object";
  }
  if (tooDeep) {
    return "nested too deeply";
  }
  return {};
}

fs::path damagedName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) {
      return candidate;
    }
  }
}

/// Whether the damaged file could be moved aside.
bool moveAside(const fs::path& file, const std::string& fault) {
  const fs::path aside = damagedName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    std::fprintf(stderr, "store: %s is damaged (%s) and could not be moved aside: %s\n",
                 file.c_str(), fault.c_str(), ec.message().c_str());
  } else {
    std::fprintf(stderr, "store: %s is damaged (%s); kept as %s, starting empty\n", file.c_str(),
                 fault.c_str(), aside.filename().c_str());
  }
  return !ec;
}

}  // namespace

Identity lookAt(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    return identityOf(info);
  }
  return errno == ENOENT ? Identity{} : Identity{true};
}

Contents read(const fs::path& file) {
  const Raw raw = readRaw(file);
  if (!raw.fault.empty()) {
    std::fprintf(stderr, "store: %s cannot be read (%s); starting empty and leaving it as it is\n",
                 file.c_str(), raw.fault.c_str());
    return {json::object(), true, {}};
  }
  Contents contents{json::object(), false, raw.identity};
  if (!raw.identity.present) {
    return contents;
  }
  const std::string fault = parse(raw.text, contents.object);
  if (fault.empty()) {
    return contents;
  }
  contents.object = json::object();
  // A damaged file that stays where it was may be written over; once moved, there is none.
  if (moveAside(file, fault)) {
    contents.identity = {};
  }
  return contents;
}

}  // namespace platform::boxfile
