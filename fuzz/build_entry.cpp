// A level read as the loader reads it, then built over the shipped pictures into a display and a
// physics world of its own, as the play scene builds it, and run for a second of ticks: whatever
// bodies a level that reads describes, piled on one another or far out, must step and be removed
// without a fault.

#include <filesystem>
#include <memory>

#include "entries.hpp"
#include "level_input.hpp"
#include "lib/loader.hpp"
#include "scratch.hpp"

namespace fuzz {
namespace {

constexpr int kTicks = 60;
constexpr double kPhysicsScale = 30;
constexpr platform::Vec2 kGravity{0, 80};

/// The shipped pictures, decoded once for every input: the display outlives them all.
platform::Display& shippedPictures() {
  static platform::Display display{std::filesystem::path(ROOFTOP_FUZZ_ASSETS)};
  return display;
}

/// One level's run: its own world, clock and listeners over the shared display.
struct World {
  explicit World(platform::Display& shown, const std::filesystem::path& levels)
      : display(shown), view(shown.newGroup(shown.stage())) {
    physics.setScale(kPhysicsScale);
    physics.setGravity(kGravity);
    physics.start();  // as the play scene starts it: a world that is not running never steps
    settings.levelsSubFolder = levels.string();  // an absolute folder stands for itself
    settings.viewGroup = view;
  }
  ~World() {
    if (auto* group = view.get()) {
      group->removeSelf();
    }
    display.tick(platform::kTickMs);  // frees the objects, and their bodies, before the world
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void tick() {
    clock.advance();
    tweens.update();
    frames.dispatch({clock.ms()});
    physics.step();
    display.tick(platform::kTickMs);
  }

  platform::Display& display;
  platform::Physics physics;
  platform::Clock clock;
  platform::Tweens tweens{clock};
  platform::FrameEvents frames;
  platform::AppEvents events;
  lib::VexmapSettings settings;
  platform::Ref<platform::Group> view;
  lib::Runtime runtime{{display, physics, frames, events, tweens, clock, 2020}, settings};
};

}  // namespace

void feedBuild(std::string_view bytes) {
  static const ScratchFolder scratch("build");
  const auto& root = writeLevelInput(scratch, bytes);
  World world(shippedPictures(), root / "levels");
  std::unique_ptr<lib::Level> level;
  try {
    level = lib::VX_Loader::loadLevel(world.runtime, "level1");
  } catch (const lib::LevelError&) {
    return;  // a level that does not read builds nothing
  }
  for (int tick = 0; tick < kTicks; ++tick) {
    world.tick();
  }
  lib::VX_Loader::cleanUp(world.runtime, level.get());
}

}  // namespace fuzz
