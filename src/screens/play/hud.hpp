#pragma once
// The head-up display over the level: the level's number, the pill and life counters on their
// panels, the pause button, the gun and jump pictures near the lower corners, and the two
// invisible touch zones (shoot on the left, jump on the right) that still take touches.

#include <functional>

#include "screens/game.hpp"
#include "screens/pictures.hpp"

namespace screens::play {

class Hud {
 public:
  Hud(Game& game, platform::Group& parent, int level);

  /// Shows the counters; they stay empty until the run's first frame.
  void refresh(int pills, int lives);

  [[nodiscard]] const platform::Ref<platform::Image>& pauseButton() const { return pause_; }
  [[nodiscard]] const platform::Ref<platform::Image>& shootZone() const { return shootZone_; }
  [[nodiscard]] const platform::Ref<platform::Image>& jumpZone() const { return jumpZone_; }

 private:
  void counters(platform::Group& parent, int level);
  void controls(platform::Group& parent);
  platform::Ref<platform::Text> counter(platform::Group& parent, double top);
  platform::Ref<platform::Image> picture(platform::Group& parent, const pictures::Picture& look,
                                         double x, double y);
  platform::Ref<platform::Image> zone(platform::Group& parent, double left, double top);

  Game& game_;
  platform::Ref<platform::Text> pills_, lives_;
  platform::Ref<platform::Image> pause_, shootZone_, jumpZone_;
};

}  // namespace screens::play
