#include "game_fixture.hpp"

#include <fstream>

#include "screens/command_line.hpp"

namespace screens::testing {
namespace fs = std::filesystem;

namespace {

/// An assets folder that shares the real assets and has its own settings file.
fs::path assetsWith(const fs::path& folder, const nlohmann::json& settings) {
  const fs::path real = fs::absolute("assets");
  if (settings.is_null()) return real;
  const fs::path assets = folder / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(real)) {
    if (entry.path().filename() != "settings.json") {
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  std::ofstream(assets / "settings.json") << settings.dump();
  return assets;
}

}  // namespace

GameFixture::GameFixture(const GameSetup& setup) : folder(freshTemporaryFolder()) {
  platform::HostOptions options;
  options.headless = true;
  options.platformName = setup.platformName;
  options.assets = assetsWith(folder, setup.settings);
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
  std::error_code error;
  fs::remove_all(folder, error);
}

void GameFixture::run(const std::string& lines) {
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line)) {
    const playtest::Outcome outcome = script->run(line);
    ASSERT_TRUE(outcome.ok) << "line: " << line << "\nfound: " << outcome.found;
  }
}

nlohmann::json GameFixture::stored(const std::string& box) const {
  std::ifstream in(folder / "data" / (box + ".json"));
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

int GameFixture::playing(const std::string& file) {
  int count = 0;
  for (const auto& [channel, playing] : platform().audio.channelFiles()) count += playing == file;
  return count;
}

void GameFixture::toTitle() { run("until scene sceneSplash\nuntil changing false"); }

void GameFixture::toQuietTitle() {
  toTitle();
  run("until overlay sceneOtherGames\nuntil changing false\ntap 830 70\nuntil overlay null\n"
      "until changing false");
}

}  // namespace screens::testing
