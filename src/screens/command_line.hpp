#pragma once
// The options that both programs take: where the saves and the assets are, which platform to
// stand for, and the window's size.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "platform/host/host.hpp"

namespace screens {

struct CommandLine {
  std::string data;
  std::string assets;
  std::string platform;
  std::string size;
};

/// Adds --data, --assets, --platform and --size, each saying its default; `dataDefault` says
/// where the saves go when --data is not given, which differs between the programs.
void addHostOptions(CLI::App& app, CommandLine& options, const std::string& dataDefault);

/// The host's options from the command line. The assets default to the folder beside the
/// program's own (`<program dir>/../assets`), else the source tree's; the data folder defaults
/// to `defaultData`. Throws std::runtime_error with a message for the user.
platform::HostOptions hostOptions(const CommandLine& options,
                                  const std::filesystem::path& defaultData, bool headless);

/// The user's data folder for the game's saves (created when missing).
std::filesystem::path userDataFolder();

/// A new, empty temporary folder.
std::filesystem::path freshTemporaryFolder();

/// A fresh temporary folder that is removed, with all it holds, when this object ends.
class TemporaryFolder {
 public:
  TemporaryFolder() : path_(freshTemporaryFolder()) {}
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace screens
