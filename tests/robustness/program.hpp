#pragma once
// Runs the real programs as a player would: a fresh process with its own saves and, where a
// test needs it, its own copy of the assets in which one file is damaged or missing.

#include <filesystem>
#include <optional>
#include <string>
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
