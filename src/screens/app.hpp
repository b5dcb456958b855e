#pragma once
// The application: the host with its platform services, the game's shared values, and the
// launch that applies the configuration, runs start-up and registers every scene.

#include <memory>

#include "platform/host/host.hpp"
#include "screens/config.hpp"
#include "screens/game.hpp"
#include "screens/scenes.hpp"

namespace screens {

class App {
 public:
  /// Throws platform::HostError when the host cannot start.
  explicit App(const platform::HostOptions& options, AppConfig config = {});
  /// The host goes first: scenes still on screen are torn down while the game is whole.
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Start-up, the scenes, and (unless left out) the loading card that leads to the title.
  void launch(bool loadingCard = true);
  /// Goes straight to the play scene of a level, with the progress store prepared as the grid
  /// leaves it when that level's tile is released.
  void enterLevel(int level);

  [[nodiscard]] platform::Host& host() { return *host_; }
  [[nodiscard]] Game& game() { return *game_; }

  /// The play scene's maker; a test may put its own in place before launch.
  SceneMaker playScene;

 private:
  AppConfig config_;
  std::unique_ptr<platform::Host> host_;
  std::unique_ptr<Game> game_;
};

}  // namespace screens
