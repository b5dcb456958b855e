#pragma once
// A whole game on a headless host, driven by playtest's commands: real fingers through the
// input path, real scenes, a store in a fresh folder. Settings and stored boxes can be given.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "report.hpp"
#include "screens/app.hpp"
#include "script.hpp"

namespace screens::testing {

struct GameSetup {
  std::string platformName = "Linux";
  nlohmann::json settings;                      ///< null: the shipped settings
  std::map<std::string, nlohmann::json> boxes;  ///< stored before launch, by box name
  std::vector<int> unreadableLevels;            ///< a folder stands in place of their files
  bool loadingCard = true;

  GameSetup on(std::string name) const {
    return with([&](GameSetup& s) { s.platformName = name; });
  }
  GameSetup withSettings(nlohmann::json values) const {
    return with([&](GameSetup& s) { s.settings = std::move(values); });
  }
  GameSetup withBox(const std::string& name, nlohmann::json box) const {
    return with([&](GameSetup& s) { s.boxes[name] = std::move(box); });
  }
  GameSetup withUnreadableLevel(int level) const {
    return with([&](GameSetup& s) { s.unreadableLevels.push_back(level); });
  }
  GameSetup withoutCard() const {
    return with([](GameSetup& s) { s.loadingCard = false; });
  }

 private:
  template <class F>
  GameSetup with(F change) const {
    GameSetup copy = *this;
    change(copy);
    return copy;
  }
};

class GameFixture {
 public:
  explicit GameFixture(const GameSetup& setup = {});
  ~GameFixture();

  /// Runs script lines; fails the test at the first line that fails.
  void run(const std::string& lines);
  [[nodiscard]] nlohmann::json state() {
    return nlohmann::json::parse(playtest::stateOf(*app).dump());
  }
  [[nodiscard]] nlohmann::json stored(const std::string& box) const;
  [[nodiscard]] Game& game() { return app->game(); }
  [[nodiscard]] platform::Context& platform() { return app->game().platform; }
  /// How many channels play the file ("audio/click.wav").
  [[nodiscard]] int playing(const std::string& file);
  /// The title after the loading card, its fade over.
  void toTitle();
  /// The title, with the other-games overlay that opens by itself closed again.
  void toQuietTitle();

  std::filesystem::path folder;
  std::unique_ptr<App> app;
  std::ostringstream out;
  std::unique_ptr<playtest::Script> script;
};

}  // namespace screens::testing
