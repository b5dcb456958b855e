// A picture file, asked for as a level or a screen asks for one: sized, decoded through the
// texture cache, uploaded for a canvas and drawn. A picture that does not load is named and
// makes no image; anything else that goes wrong in decoding is a fault.

#include <memory>

#include "entries.hpp"
#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"
#include "scratch.hpp"

namespace fuzz {
namespace {

constexpr int kCanvasPixels = 64;
constexpr double kCanvasUnits =
    32;  // two pixels a unit: the @2x variant is drawn when there is one
const char* const kFile = "images/picture.png";
const char* const kHiResFile = "images/picture@2x.png";

}  // namespace

void feedPicture(std::string_view bytes) {
  static const ScratchFolder scratch("picture");
  static const std::unique_ptr<platform::Canvas> canvas =
      platform::Canvas::offscreen(kCanvasPixels, kCanvasPixels, kCanvasUnits, kCanvasUnits);
  const auto& root = scratch.fresh();
  // The same bytes as the plain file and as its @2x variant: the one is sized and decoded
  // while no canvas is bound, the other when the canvas that draws @2x variants is.
  scratch.write(kFile, bytes);
  scratch.write(kHiResFile, bytes);
  platform::Display display(root);
  (void)display.imageSize(kFile);
  display.useCanvas(*canvas);
  auto image = display.newImage(display.stage(), kFile);
  if (auto* shown = image.get()) {
    shown->setPosition(kCanvasUnits / 2, kCanvasUnits / 2);
    display.preload(*shown);
    display.draw(*canvas);
  }
}

}  // namespace fuzz
