/*
 * Starts a whole game in a fresh temporary folder and plays script lines against it. The
 * constructor lays out the assets and stored boxes first, then launches the app and binds a script
 * to it; tests send lines through run and read back the state, the box files or the sound
 * channels. The script works on the app and the app on the folder, so the destructor ends them in
 * that order.
 */
#include "game_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <functional>

#include "screens/command_line.hpp"

namespace screens::testing {
namespace fs = std::filesystem;

namespace {

/// Links every entry of `from` into `to`, but those that `skip` picks.
void linkEntries(const fs::path& from, const fs::path& to,
                 const std::function<bool(const fs::path&)>& skip) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!skip(entry.path().filename())) {
      fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  }
}

/// An assets folder that shares the real assets, with its own settings file when settings are
/// given, and a folder in place of each unreadable level's file.
fs::path assetsWith(const fs::path& folder, const GameSetup& setup) {
  // Absolute, because a relative link target would be resolved from the link's own folder and not
  // from the working directory.
  const fs::path real = fs::absolute("assets");
  if (setup.settings.is_null() && setup.unreadableLevels.empty()) {
    return real;
  }
  const fs::path assets = folder / "assets";
  const bool ownLevels = !setup.unreadableLevels.empty();
  // A replaced name must not be linked first: writing settings.json through a link would overwrite
  // the real file, and levels would be the real folder.
  linkEntries(real, assets, [&](const fs::path& name) {
    return (name == "settings.json" && !setup.settings.is_null()) ||
           (name == "levels" && ownLevels);
  });
  if (!setup.settings.is_null()) {
    std::ofstream(assets / "settings.json") << setup.settings.dump();
  }
  if (ownLevels) {
    std::vector<std::string> unreadable;
    for (int level : setup.unreadableLevels) {
      unreadable.push_back("level" + std::to_string(level) + ".json");
    }
    linkEntries(real / "levels", assets / "levels", [&](const fs::path& name) {
      return std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end();
    });
    for (const auto& name : unreadable) {
      fs::create_directory(assets / "levels" / name);
    }
  }
  return assets;
}

}  // namespace

GameFixture::GameFixture(const GameSetup& setup) : folder(freshTemporaryFolder()) {
  platform::HostOptions options;
  options.headless = true;
  options.platformName = setup.platformName;
  options.assets = assetsWith(folder, setup);
  options.data = folder / "data";
  fs::create_directories(options.data);
  for (const auto& [name, box] : setup.boxes) {
    std::ofstream(options.data / (name + ".json")) << box.dump();
  }
  app = std::make_unique<App>(options);
  app->launch(setup.loadingCard);
  script = std::make_unique<playtest::Script>(*app, out);
}

GameFixture::~GameFixture() {
  script.reset();
  app.reset();
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code error;
  fs::remove_all(folder, error);
}

void GameFixture::run(const std::string& lines) {
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    const playtest::Outcome outcome = script->run(line);
    // A failed assertion leaves only this function: later lines are skipped, but the calling test
    // goes on.
    ASSERT_TRUE(outcome.ok) << "line: " << line << "\nfound: " << outcome.found;
  }
}

nlohmann::json GameFixture::stored(const std::string& box) const {
  std::ifstream in(folder / "data" / (box + ".json"));
  if (!in) {
    return nullptr;
  }
  // Text that does not parse gives a discarded value instead of an exception, so it differs from
  // the null of an absent file.
  return nlohmann::json::parse(in, nullptr, false);
}

int GameFixture::playing(const std::string& file) {
  int count = 0;
  for (const auto& [channel, playing] : platform().audio.channelFiles()) {
    count += playing == file;
  }
  return count;
}

void GameFixture::toTitle() { run("until scene sceneSplash\nuntil changing false"); }

void GameFixture::toQuietTitle() {
  toTitle();
  run("until overlay sceneOtherGames\nuntil changing false\ntap 830 70\nuntil overlay null\n"
      "until changing false");
}

}  // namespace screens::testing
