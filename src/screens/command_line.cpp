/*
 * Turns the parsed command line into the host's settings and finds or makes the folders a run
 * needs. addHostOptions binds the option texts to a CommandLine, and after parsing hostOptions
 * reads them, putting a default in place of each empty folder text. It checks the assets first,
 * then makes the data folder, reads the size and looks for a display, throwing std::runtime_error
 * at the first of these that fails.
 */
#include "screens/command_line.hpp"

#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <system_error>

namespace screens {
namespace fs = std::filesystem;

// CLI11 keeps references to the fields of `options` and writes them during parsing, so that object
// must outlive the parse.
void addHostOptions(CLI::App& app, CommandLine& options, const std::string& dataDefault) {
  app.add_option("--data", options.data, "folder of the saves (default: " + dataDefault + ")")
      ->type_name("DIR");
  app.add_option("--assets", options.assets,
                 "the game's assets (default: the folder beside the program)")
      ->type_name("DIR");
  app.add_option("--platform", options.platform,
                 "platform to stand for: Android or \"iPhone OS\" (default: this machine's)")
      ->type_name("NAME");
  // Read from a default HostOptions, so the help text follows the size that applies when --size is
  // left out.
  const platform::HostOptions defaults;
  app.add_option("--size", options.size,
                 "window size, such as 1440x960 (default: " + std::to_string(defaults.windowWidth) +
                     "x" + std::to_string(defaults.windowHeight) + "; it can be resized)")
      ->type_name("WxH");
}

namespace {

// /proc/self/exe links to the running program, whatever folder it was started from; if the link
// cannot be read, the current folder serves instead.
fs::path programFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

// A program in /opt/game/bin looks for /opt/game/assets first; the source tree's path is fixed
// when the program is built.
fs::path defaultAssets() {
  const fs::path beside = programFolder() / ".." / "assets";
  if (fs::is_directory(beside)) {
    return fs::weakly_canonical(beside);
  }
  return fs::path(ROOFTOP_SOURCE_DIR) / "assets";
}

// A window narrower than this has too few pixels to show anything; one wider than this is
// beyond what any display opens.
constexpr int kLeastSide = 10;
// Used only in the message: the limit itself is the five digits the pattern in parseSize allows,
// so change both together.
constexpr int kMostSide = 99999;

// Leaves `host` untouched unless the whole text fits: "1440x960" gives 1440 and 960, while "9x960"
// matches the pattern but fails the least side. Five digits at most also keep std::stoi within
// range.
void parseSize(const std::string& text, platform::HostOptions& host) {
  static const std::regex pattern(R"(([0-9]{1,5})[xX]([0-9]{1,5}))");
  std::smatch match;
  const bool sized = std::regex_match(text, match, pattern) && std::stoi(match[1]) >= kLeastSide &&
                     std::stoi(match[2]) >= kLeastSide;
  if (!sized) {
    throw std::runtime_error("--size takes WIDTHxHEIGHT, each side from " +
                             std::to_string(kLeastSide) + " to " + std::to_string(kMostSide) +
                             " pixels, such as 1440x960, not \"" + text + "\"");
  }
  host.windowWidth = std::stoi(match[1]);
  host.windowHeight = std::stoi(match[2]);
}

/// What stands in the way of a folder: "" when it is one.
std::string notAFolder(const fs::path& folder) {
  // With an error code, a path that cannot be examined gives a status instead of an exception.
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (fs::is_directory(status)) {
    return "";
  }
  if (fs::exists(status)) {
    return ": a file stands in its place";
  }
  // A file in place of a folder above it makes the path one that nothing can be at.
  for (fs::path above = folder.parent_path(); !above.empty() && above != above.parent_path();
       above = above.parent_path()) {
    // For /a/b/c where /a/b is a file, the first step up finds /a/b and names it. The climb ends
    // at the root, which is its own parent, or at the empty path of a relative one.
    if (fs::exists(above, error) && !fs::is_directory(above, error)) {
      return ": the file " + above.string() + " stands in its way";
    }
  }
  // Also empty when nothing was found in the way, which lets the caller give the system's reason
  // instead.
  return "";
}

// A variable set to an empty text counts as not set.
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

/// A window needs a display server; without one the video system would quietly draw nowhere.
void requireDisplay() {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")) {
    return;
  }
  throw std::runtime_error("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace

platform::HostOptions hostOptions(const CommandLine& options, const fs::path& defaultData,
                                  bool headless) {
  platform::HostOptions host;
  host.headless = headless;
  host.platformName = options.platform;
  host.assets = options.assets.empty() ? defaultAssets() : fs::path(options.assets);
  if (!fs::is_directory(host.assets)) {
    throw std::runtime_error("the assets folder " + host.assets.string() + " does not exist" +
                             notAFolder(host.assets));
  }
  host.data = options.data.empty() ? defaultData : fs::path(options.data);
  std::error_code error;
  fs::create_directories(host.data, error);
  // The folder itself is tested, not the result of the call above, which is also false for a
  // folder that was already there.
  if (!fs::is_directory(host.data)) {
    const std::string why = notAFolder(host.data);
    throw std::runtime_error("the data folder " + host.data.string() + " cannot be made" +
                             (why.empty() && error ? " (" + error.message() + ")" : why));
  }
  if (!options.size.empty()) {
    parseSize(options.size, host);
  }
  if (!headless) {
    requireDisplay();
  }
  return host;
}

// XDG_DATA_HOME wins, then HOME: with HOME=/home/me alone the result is
// /home/me/.local/share/RooftopRemedy.
fs::path userDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "RooftopRemedy";
}

fs::path freshTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "rooftop-XXXXXX").string();
  // mkdtemp replaces the six X's in the buffer itself, so `pattern` must be writable and
  // afterwards holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("no temporary folder could be made");
  }
  return pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;  // what cannot be removed stays; the run is over either way
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace screens
