// levelshot ASSETS LEVEL OUT.png [TICKS]: draws a whole level world into a picture, with its
// invisible floors and boxes shown, so that a level's writer can see what the file builds;
// with TICKS, after that many ticks of physics and per-frame listeners (nurses settled).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "lib/content.hpp"
#include "lib/loader.hpp"
#include "platform/display/canvas.hpp"

namespace {

constexpr double kWorldWidth = 9600, kWorldHeight = 640;

/// Floors in translucent red, the start box in translucent green, the finishing box outlined in
/// yellow, so that each stands apart from the others and from the art.
void revealRectangles(lib::Level& level) {
  for (const auto& o : level.layerObjects(lib::layer::kMove)) {
    auto* rect = dynamic_cast<platform::Rect*>(o->view.get());
    const bool start = o->name == lib::object_name::kStartBox;
    const bool finish = o->name == lib::object_name::kFinishBox;
    if (!rect || (rect->isVisible() && !start && !finish)) {
      continue;
    }
    rect->setVisible(true);
    if (finish) {
      rect->setFill(platform::Color{0, 0, 0, 0});
      rect->setStrokeColor({1, 0.9, 0.1, 1});
      rect->setStrokeWidth(4);
      continue;
    }
    const bool floor = o->className == lib::object_class::kFloor;
    rect->setFill(floor ? platform::Color{1, 0.1, 0.1, 0.55} : platform::Color{0.1, 1, 0.2, 0.45});
    rect->setStrokeWidth(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Draws a whole level into a picture, floors in red, the start box in green and the\n"
      "finishing box outlined in yellow (levelshot assets level3 level3.png)."};
  std::string assets;
  std::string levelName;
  std::string out;
  int ticks = 0;
  cli.add_option("ASSETS", assets, "the assets folder")->required()->check(CLI::ExistingDirectory);
  cli.add_option("LEVEL", levelName, "the level's name, such as level3")->required();
  cli.add_option("OUT", out, "the picture to write (PNG)")->required();
  cli.add_option("TICKS", ticks, "ticks of physics and per-frame listeners before the drawing")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  platform::Display display(assets);
  auto metrics = display.metrics();
  metrics.contentWidth = metrics.viewableWidth = kWorldWidth;
  metrics.contentHeight = metrics.viewableHeight = kWorldHeight + 128;
  display.setMetrics(metrics);
  platform::Physics physics;
  platform::Clock clock;
  platform::Tweens tweens(clock);
  platform::FrameEvents frames;
  platform::AppEvents events;
  lib::VexmapSettings settings;
  settings.viewGroup = display.newGroup(display.stage());
  lib::Runtime runtime({display, physics, frames, events, tweens, clock, 2020}, settings);
  try {
    auto level = lib::VX_Loader::loadLevel(runtime, levelName);
    revealRectangles(*level);
    physics.setScale(30);
    physics.start();
    level->initLevel();
    for (int i = 0; i < ticks; ++i) {
      clock.advance();
      tweens.update();
      frames.dispatch({clock.ms()});
      physics.step();
      display.tick(platform::kTickMs);
    }
    auto canvas = platform::Canvas::offscreen(4800, 384, kWorldWidth, kWorldHeight + 128);
    if (!canvas) {
      throw std::runtime_error("no off-screen canvas");
    }
    display.draw(*canvas);
    if (!canvas->savePng(out)) {
      throw std::runtime_error("cannot write " + out);
    }
    level->removeLevel();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
