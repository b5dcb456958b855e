// Drawing targets: a window's renderer, or a software renderer over a surface of our own.

#include "platform/display/canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace platform {

Canvas::Canvas(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, double contentWidth,
               double contentHeight)
    : renderer_(renderer),
      width_(pixelWidth),
      height_(pixelHeight),
      contentWidth_(contentWidth),
      contentHeight_(contentHeight) {}

std::unique_ptr<Canvas> Canvas::offscreen(int pixelWidth, int pixelHeight, double contentWidth,
                                          double contentHeight) {
  std::unique_ptr<Canvas> c(new Canvas());
  c->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // Without a surface the renderer stays null, so the one check below covers both failures; the
  // destructor then frees a surface that was made.
  if (c->surface_) {
    c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  }
  if (!c->renderer_) {
    std::fprintf(stderr, "display: no off-screen canvas: %s\n", SDL_GetError());
    return nullptr;
  }
  c->width_ = pixelWidth, c->height_ = pixelHeight;
  c->contentWidth_ = contentWidth, c->contentHeight_ = contentHeight;
  return c;
}

Canvas::~Canvas() {
  // Only an off-screen canvas has a surface; a window's renderer belongs to the caller and is left
  // alone.
  if (!surface_) {
    return;
  }
  // Expires the lifetime first, so that no cache sees it alive once the renderer has taken its
  // textures along. The renderer goes before the surface it draws into.
  life_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

// 1920 by 960 pixels over 960 by 640 units scale by 2 and 1.5, which gives 2.
double Canvas::pixelScale() const { return std::max(scaleX(), scaleY()); }

void Canvas::resize(int pixelWidth, int pixelHeight) {
  // The surface cannot grow, and the size kept here must go on matching it, since readPixels sizes
  // its buffer by it.
  if (surface_) {
    return;
  }
  width_ = pixelWidth, height_ = pixelHeight;
}

void Canvas::setContentSize(double w, double h) { contentWidth_ = w, contentHeight_ = h; }

std::vector<std::uint32_t> Canvas::readPixels() const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_);
  // The row pitch is in bytes, four to a pixel.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) !=
      0) {
    out.clear();
  }
  return out;
}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return 0;
  }
  std::uint32_t p = 0;
  const SDL_Rect one{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
  return p;
}

bool Canvas::savePng(const std::filesystem::path& file) const {
  std::vector<std::uint32_t> px = readPixels();
  if (px.empty()) {
    return false;
  }
  // The surface borrows the memory of px, which must outlive it; freeing the surface leaves those
  // pixels to the vector.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  const bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) {
    std::fprintf(stderr, "display: cannot write %s: %s\n", file.string().c_str(), SDL_GetError());
  }
  SDL_FreeSurface(s);
  return ok;
}

void Canvas::present() {
  if (!surface_) {
    SDL_RenderPresent(renderer_);
  }
}

}  // namespace platform
