#pragma once
// A level runtime over a display and a physics world of its own, built into a view group as the
// play scene builds it, and a count of everything that a level could leave behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/loader.hpp"

namespace lib_test {

struct Leftovers {
  std::size_t objects = 0, bodies = 0, frameListeners = 0, appListeners = 0;
  friend bool operator==(const Leftovers&, const Leftovers&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
  return out << "{objects " << l.objects << ", bodies " << l.bodies << ", frame listeners "
             << l.frameListeners << ", app listeners " << l.appListeners << "}";
}

class RuntimeTest : public ::testing::Test {
 protected:
  explicit RuntimeTest(const std::filesystem::path& assets = "tests/fixtures") : display(assets) {
    physics.setScale(30);
    physics.setGravity({0, 80});
    settings.viewGroup = view;
  }

  /// Frees what was removed, as the end of a tick does, then counts what is alive.
  Leftovers leftovers() {
    display.tick(platform::kTickMs);
    return {display.liveObjects(), physics.counts().bodies, frames.active(), events.active()};
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      physics.step();
      display.tick(platform::kTickMs);
    }
  }
  /// Whole ticks of the game: tweens, per-frame listeners, physics, then freeing.
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance();
      tweens.update();
      frames.dispatch({clock.ms()});
      physics.step();
      display.tick(platform::kTickMs);
    }
  }
  lib::VX_Helper& helper() { return runtime.instance(); }

  platform::Display display;
  platform::Physics physics;
  platform::Clock clock;
  platform::Tweens tweens{clock};
  platform::FrameEvents frames;
  platform::AppEvents events;
  lib::VexmapSettings settings;
  lib::Runtime runtime{{display, physics, frames, events, tweens, clock, 2020}, settings};
  platform::Ref<platform::Group> view = display.newGroup(display.stage());
};

}  // namespace lib_test
