#pragma once
// Draws a display's stage into a canvas: walks the tree with each object's transform and alpha,
// skips what lies off screen, and keeps its vertex buffers between frames so that a frame in
// which nothing changes allocates nothing.
//
// Pictures go through SDL_RenderCopyExF, whose destination edges are snapped to whole pixels
// from the transformed corners, so that tiles which share an edge in content units share it
// in pixels too. SDL_RenderGeometry draws only untextured shapes and small image fills: the
// software renderer mishandles large turned textured quads.

#include <SDL.h>

#include <vector>

#include "platform/display/objects.hpp"
#include "platform/display/transform.hpp"

namespace platform {

class Canvas;
class Display;
class TextureCache;
struct ImageEntry;

class Renderer {
 public:
  explicit Renderer(Display& display);
  void draw(Canvas& canvas);
  /// Objects drawn and skipped as off screen in the last frame.
  [[nodiscard]] int drawn() const { return drawn_; }
  [[nodiscard]] int culled() const { return culled_; }

 private:
  void walk(const DisplayObject& object, const Affine& toPixels, double alpha);
  void drawLeaf(const DisplayObject& object, const Affine& m, double alpha);

  // Pictures (draw_image.cpp).
  void drawImage(const Image& image, const Affine& m, double alpha);
  void drawSprite(const Sprite& sprite, const Affine& m, double alpha);
  void drawFrame(const ImageSheet& sheet, int frame, Color tint, BlendMode blend, const Bounds& box,
                 const Affine& m, double alpha);
  void drawText(const Text& text, const Affine& m, double alpha);
  void copy(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m);
  /// The texture of a file, a sheet's frame or a paint, with the part of it to show in `src`.
  SDL_Texture* fileSource(ImageEntry* entry, SDL_Rect& src);
  SDL_Texture* sheetSource(const ImageSheet& sheet, int frame, SDL_Rect& src);
  SDL_Texture* paintSource(const ImagePaint& paint, SDL_Rect& src);

  // Shapes (draw_shape.cpp).
  void drawShape(const Shape& shape, const Affine& m, double alpha);
  void drawLine(const Line& line, const Affine& m, double alpha);
  void outlineOf(const Shape& shape, const Affine& m);
  void fill(const Shape& shape, const Bounds& box, const Affine& m, double alpha);
  void stroke(const std::vector<Vec2>& outline, bool closed, double width, Color color,
              BlendMode blend, const Affine& m, double alpha);
  /// Draws the vertex buffers; blend modes other than normal go through a white texture.
  void submit(SDL_Texture* texture, BlendMode blend);

  // Blend modes (renderer.cpp); a texture's alpha mod is set before its blend mode.
  void setBlend(SDL_Texture* texture, BlendMode mode);

  Display& display_;
  TextureCache& textures_;
  SDL_Renderer* sdl_ = nullptr;
  double pixelScale_ = 1;
  bool hiRes_ = false;
  Bounds viewport_;
  std::vector<Vec2> outline_;  // the current shape's outline in its own coordinates
  std::vector<int> fan_;
  std::vector<Vec2> offsets_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawn_ = 0;
  int culled_ = 0;
};

/// SDL's 0-255 components of a colour whose alpha is multiplied by `alpha`.
SDL_Color toSdl(Color c, double alpha = 1);

}  // namespace platform
