/*
 * Holds the builder's upkeep: the visible size, frame timing, adopting foreign display objects,
 * placing layers and cameras, and clearing up after a level. Levels and layers are changed in
 * place, while sheets, tweens and listeners gather in the helper's own maps until cleanUp empties
 * them. The functions that take a Level assert that this helper is its runtime's current instance.
 */
#include "lib/helper.hpp"

#include <cassert>

#include "lib/level.hpp"
#include "lib/runtime.hpp"
#include "platform/context.hpp"
#include "platform/tick.hpp"

namespace lib {

// The values are matched by position, so their order must follow the members of Services.
Services Services::of(const platform::Context& c) {
  return {c.display, c.physics, c.frames, c.events, c.tweens, c.clock, c.system.info().buildNumber,
          &c.input};
}

// The settings are kept by address and must outlive the helper.
VX_Helper::VX_Helper(Services services, VexmapSettings& settings)
    : services_(services), settings_(&settings) {
  const auto& m = services_.display.metrics();
  // A negative origin widens the area on both sides: a content width of 320 with an origin of -20
  // gives 360.
  contentWidth = m.contentWidth - 2 * m.screenOriginX;
  contentHeight = m.contentHeight - 2 * m.screenOriginY;
  contentScaleX = m.scaleX;
  contentScaleY = m.scaleY;
}

// Each call restarts the measurement, so a second caller within a frame gets only the time since
// the first.
double VX_Helper::getDeltaTime() {
  const double now = services_.clock.ms();
  const double frames = (now - runtime) / platform::kTickMs;
  runtime = now;
  return frames;
}

LevelObjectPtr VX_Helper::addObject(Layer& layer,
                                    const platform::Ref<platform::DisplayObject>& object) {
  auto* view = object.get();
  if (!view) {
    return nullptr;
  }
  auto added = std::make_shared<LevelObject>();
  added->view = object;
  added->name = view->name;
  added->className = view->className;
  added->layerName = layer.name;
  added->vxType = "External";
  if (auto* group = layer.view.get()) {
    group->insert(object);
  }
  // Read after the insertion, so the marks start from the position the view then has.
  added->markX = view->x();
  added->markY = view->y();
  layer.objects.push_back(added);
  return added;
}

void VX_Helper::createParallax(Level& level) {
  assert(level.runtime().isCurrent(*this) &&
         "only the current instance of the level's runtime builds it (replaced by init?)");
  if (!level.parallaxEnabled) {
    return;
  }
  auto camera = std::make_shared<ParallaxCamera>(level);
  level.setCamera(camera);
  if (level.parallaxInfinite == false) {
    // The limits are the canvas less one screen: 2000 wide with 480 visible gives 1520.
    camera->setCameraBounds(0, 0, level.canvasWidth - contentWidth,
                            level.canvasHeight - contentHeight);
  }
}

void VX_Helper::limitsHelper(Level& level, Layer& layer, const LevelObjectPtr& object, double mx,
                             double my) {
  assert(level.runtime().isCurrent(*this) &&
         "only the current instance of the level's runtime moves it (replaced by init?)");
  // The qualifier is needed, as the plain name would find this member instead of the free
  // function.
  lib::limitsHelper(*this, level, layer, object, mx, my);
}

void VX_Helper::insertLayer(Level& level, const LayerPtr& layer) {
  assert(level.runtime().isCurrent(*this) &&
         "only the current instance of the level's runtime builds it (replaced by init?)");
  level.layers.push_back(layer);
  if (level.parallaxEnabled) {
    computePages(*this, *layer);
  }
  // The same test as the level's view: a removed view group is no longer present.
  const auto& viewGroup = settings_->viewGroup;
  platform::Ref<platform::Group> target = viewGroup && *viewGroup ? *viewGroup : level.view;
  // With neither group present the layer stays listed in the level but is placed nowhere.
  if (auto* group = target.get()) {
    group->insert(layer->view);
  }
}

void VX_Helper::cleanUp(bool keepSheets) {
  if (!keepSheets) {
    spriteSheets.clear();
  }
  // The ids are in these maps, so the maps are cleared only after each entry has been cancelled.
  for (const auto& [key, tween] : transitions) {
    if (debug) {
      std::printf("transition %s cancelled\n", key.c_str());
    }
    services_.tweens.cancel(tween);
  }
  transitions.clear();
  for (const auto& [key, record] : listeners) {
    if (debug) {
      std::printf("listener %s cancelled\n", key.c_str());
    }
    services_.frames.remove(record.id);
  }
  listeners.clear();
}

}  // namespace lib
