/*
 * Turns a level's file into a live Level and takes it down again. loadLevel refuses an ended
 * runtime, has readLevel produce the data, and createLevel then chooses the view, sets the world
 * and fills the game and move layers. Each layer builds its objects from the assets already moved
 * into the level. The camera is made last, when both layers and the parallax values are in place.
 */
#include "lib/loader.hpp"

#include "lib/content.hpp"
#include "lib/reader/level_file.hpp"
#include "lib/world.hpp"

namespace lib {
namespace {

constexpr double kCanvasWidth = 9600;
constexpr double kCanvasHeight = 640;

// These settings belong to the runtime's services rather than to the level, so each load
// overwrites whatever was set there before.
void setWorld(Services& services) {
  services.display.defaults() = platform::DrawingDefaults{{0, 0, 0, 1}, 0.5, 0.5, false};
  services.physics.setGravity({0, kGravity});
  services.physics.setDrawMode("normal");
  services.physics.setIterations(8, 3);
}

void buildLayer(Level& level, const char* name, std::vector<PlacedDescription>& descriptions,
                const std::optional<ParallaxSettings>& parallax) {
  auto& helper = level.runtime().instance();
  auto& display = level.runtime().services().display;
  auto layer = std::make_shared<Layer>();
  platform::Group& parent = level.view ? *level.view.get() : display.stage();
  layer->view = display.newGroup(parent);
  layer->name = name;
  if (parallax) {
    auto it = parallax->layers.find(name);
    // A layer that the parallax settings do not list gets the default settings; without parallax
    // its speed stays unset, which the camera reads as no movement.
    const auto s = it == parallax->layers.end() ? ParallaxLayerSettings{} : it->second;
    layer->speed = s.speed;
    layer->repeated = s.repeated;
    layer->cullingMethod = s.cullingMethod;
  }
  level.layersByName[name] = layer;
  for (auto& placed : descriptions) {
    auto object = helper.createObject(*layer, placed.description, *level.assets);
    auto* view = object ? object->view.get() : nullptr;
    // Flags go on the finished view, so an object that came back without one drops them silently.
    for (const auto& [key, value] : placed.flags) {
      if (view) {
        view->setField(key, value);
      }
    }
  }
  helper.insertLayer(level, layer);
}

std::unique_ptr<Level> createLevel(Runtime& runtime, LevelData data) {
  auto& display = runtime.services().display;
  auto level = std::make_unique<Level>(runtime);
  const auto& viewGroup = runtime.settings().viewGroup;
  // Both the setting and the group it refers to must exist; an empty reference counts as no
  // setting.
  if (viewGroup && *viewGroup) {
    level->view = *viewGroup;
  } else {
    level->makeOwnView(display);
  }
  if (auto* view = level->view.get()) {
    view->setAnchorChildren(false);
  }
  setWorld(runtime.services());
  level->name = data.name;
  level->assets = std::move(data.assets);
  level->parallaxEnabled = data.parallax.has_value();
  buildLayer(*level, layer::kGame, data.game, data.parallax);
  buildLayer(*level, layer::kMove, data.move, data.parallax);
  level->canvasWidth = kCanvasWidth;
  level->canvasHeight = kCanvasHeight;
  if (data.parallax) {
    level->parallaxInfinite = data.parallax->infinite;
    level->parallaxDamping = data.parallax->damping;
    runtime.instance().createParallax(*level);
  }
  return level;
}

}  // namespace

std::unique_ptr<Level> VX_Loader::loadLevel(Runtime& runtime, const std::string& levelName) {
  if (runtime.ended()) {
    throw LevelError(levelName + ": the level runtime has been cleaned up");
  }
  auto& settings = runtime.settings();
  if (settings.imagesSubFolder) {
    // Without a configured folder the builder keeps the one it already has.
    runtime.instance().imgSubFolder = *settings.imagesSubFolder + "/";
  }
  // The whole file is read and checked before anything is built, so a fault leaves nothing.
  auto data =
      readLevel(runtime.services().display.assetsRoot(), settings.levelsSubFolder, levelName);
  return createLevel(runtime, std::move(data));
}

// The level goes first, because its removal still works through the runtime.
void VX_Loader::cleanUp(Runtime& runtime, Level* level) {
  if (level) {
    level->removeLevel();
  }
  runtime.end();
}

}  // namespace lib
