#pragma once
// Runs the real programs as a player would: a fresh process with its own saves and, where a
// test needs it, its own copy of the assets in which one file is damaged or missing.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace robustness {

struct Finished {
  int exitCode = -1;   ///< -1 when the program was killed or did not end in time
  std::string output;  ///< standard output and error, interleaved
  /// The last line of output that is a JSON object (a `state`), or empty.
  [[nodiscard]] std::string lastState() const;
};

/// Runs `program args...` with `script` on its standard input; gives up after `seconds`.
Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const std::string& script, int seconds = 120);

/// Starts playtest on the route of `level` (tests/routes/levelN.txt) with its saves in `data`, in
/// the background, its output to `output` and `environment` (names and values) added to its own;
/// the game's process.
pid_t startRoute(const std::filesystem::path& data, int level, const std::filesystem::path& output,
                 const std::vector<std::pair<std::string, std::string>>& environment = {});

/// Plays the routes of levels `first` to `last` at once, a game each, all saving in `data`; how
/// each ended, at the index of its level.
std::vector<Finished> playRoutesTogether(const std::filesystem::path& data, int first, int last);

/// The stars with which every route of tests/routes/ clears its level.
inline constexpr int kRouteStars = 3;

/// A playtest script from the launch to the level grid, as a player taps it.
inline constexpr const char* kToLevelGrid =
    "until scene sceneSplash\nuntil overlay sceneOtherGames\nuntil changing false\ntap 830 70\n"
    "until overlay null\nuntil changing false\ntap 480 500\nuntil scene sceneLevelSelect\n"
    "until changing false\n";

/// A temporary folder, removed with this object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A copy of the project's assets in `folder`/assets made of links to the real files, except the
/// file at `relative`, which is written with `content`, or left out when there is none.
std::filesystem::path assetsWith(const std::filesystem::path& folder,
                                 const std::filesystem::path& relative,
                                 const std::optional<std::string>& content);

std::string readFile(const std::filesystem::path& file);

}  // namespace robustness
