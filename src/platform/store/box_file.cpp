#include "platform/store/box_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform::boxfile {
namespace fs = std::filesystem;

namespace {

fs::path damagedName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

void moveAside(const fs::path& file, const std::string& fault) {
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
}

/// Parses the text into value; the fault that makes it a damaged box, or empty.
std::string parse(const std::string& text, nlohmann::json& value) {
  using Event = nlohmann::json::parse_event_t;
  bool tooDeep = false;
  // A container that starts beyond the limit is dropped at once, so it is never built.
  const auto limit = [&tooDeep](int depth, Event event, nlohmann::json& /*parsed*/) {
    const bool beyond =
        (event == Event::object_start || event == Event::array_start) && depth >= kMaxNesting;
    tooDeep = tooDeep || beyond;
    return !beyond;
  };
  value = nlohmann::json::parse(text, limit, false);
  if (value.is_discarded()) return "not JSON";
  if (!value.is_object()) return "not an object";
  if (tooDeep) return "nested too deeply";
  return {};
}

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

nlohmann::json read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nlohmann::json::object();
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  nlohmann::json value;
  const std::string fault = parse(text.str(), value);
  if (fault.empty()) return value;
  moveAside(file, fault);
  return nlohmann::json::object();
}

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
