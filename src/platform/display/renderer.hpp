#pragma once
// Draws a display's stage into a canvas: walks the tree with each object's transform and alpha,
// skips what lies off screen, and keeps its vertex buffers between frames so that a frame in
// which nothing changes allocates nothing.

#include <SDL.h>

#include <vector>

#include "platform/display/objects.hpp"
#include "platform/display/transform.hpp"

namespace platform {

class Canvas;
class Display;
class TextureCache;

class Renderer {
 public:
  explicit Renderer(Display& display);
  void draw(Canvas& canvas);

 private:
  Display& display_;
};

}  // namespace platform
