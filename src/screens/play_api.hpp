#pragma once
// What the other screens and the test driver ask of the play scene. The play scene implements
// it; the pause overlay finds it as the scene beneath and calls pauseGame to resume the run.

#include <nlohmann/json.hpp>

namespace lib {
class Level;
}

namespace screens {

class PlayApi {
 public:
  virtual ~PlayApi() = default;
  /// Pauses a running run and opens the pause overlay, or resumes a paused one.
  virtual void pauseGame() = 0;
  /// {"level", "started", "paused", "dead", "finished", "lives", "pills", "pillsTotal",
  ///  "scroll", "y", "onGround"}
  [[nodiscard]] virtual nlohmann::json runState() const = 0;
  /// The level being played; null before it is loaded or after it is removed.
  [[nodiscard]] virtual const lib::Level* level() const = 0;
};

}  // namespace screens
