// Pictures: images of files, frames of sheets, sprites and rasterised texts.

#include <cmath>

#include "platform/display/loaded_sheet.hpp"
#include "platform/display/renderer.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

namespace {

// Each draw call here settles on a texture, a source rectangle within it and a local box, and ends
// in copy, which works out the destination and calls SDL. fileSource serves whole files and
// sheetSource single frames; when either gives a null texture, the caller returns without drawing.
// Tint and alpha are state of the texture, which other objects may share, so they are set again
// before each copy.
void modulate(SDL_Texture* texture, Color tint, double alpha) {
  const SDL_Color c = toSdl(tint, alpha);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

// A LoadedSheet carries its cache entry, so it needs no lookup; another kind of sheet is looked up
// by file name, and sheetSource checks the result for null.
ImageEntry* entryOf(const ImageSheet& sheet, TextureCache& textures) {
  if (const auto* loaded = dynamic_cast<const LoadedSheet*>(&sheet)) {
    return &loaded->entry();
  }
  return textures.image(sheet.file());
}

}  // namespace

// An image cut from a sheet takes the same path as a sprite; otherwise the whole file is stretched
// over the image's local box.
void Renderer::drawImage(const Image& image, const Affine& m, double alpha) {
  if (image.sheet()) {
    return drawFrame(*image.sheet(), image.frame(), image.tint(), image.blendMode(),
                     image.localBox(), m, alpha);
  }
  SDL_Rect src;
  SDL_Texture* texture =
      fileSource(image.entry() ? image.entry() : textures_.image(image.file()), src);
  if (!texture) {
    return;
  }
  modulate(texture, image.tint(), alpha);
  setBlend(texture, image.blendMode());
  copy(texture, &src, image.localBox(), m);
}

// The sheet is dereferenced unchecked, so a sprite must hold one whenever it is drawn.
void Renderer::drawSprite(const Sprite& sprite, const Affine& m, double alpha) {
  drawFrame(*sprite.sheet(), sprite.sheetFrame(), sprite.tint(), sprite.blendMode(),
            sprite.localBox(), m, alpha);
}

void Renderer::drawFrame(const ImageSheet& sheet, int frame, Color tint, BlendMode blend,
                         const Bounds& box, const Affine& m, double alpha) {
  SDL_Rect src;
  SDL_Texture* texture = sheetSource(sheet, frame, src);
  if (!texture) {
    return;
  }
  modulate(texture, tint, alpha);
  setBlend(texture, blend);
  copy(texture, &src, box, m);
}

// A null entry is accepted and gives a null texture, with src all zeros. Otherwise src spans the
// whole texture in that texture's own pixels, whichever variant was chosen.
SDL_Texture* Renderer::fileSource(ImageEntry* entry, SDL_Rect& src) {
  SDL_Texture* texture = entry ? textures_.texture(*entry, hiRes_) : nullptr;
  src = {0, 0, 0, 0};
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h);
  }
  return texture;
}

SDL_Texture* Renderer::sheetSource(const ImageSheet& sheet, int frame, SDL_Rect& src) {
  // Frames count from 1, so the range is checked before frame - 1 becomes an index; 0 and
  // frameCount() + 1 both draw nothing.
  if (frame < 1 || frame > sheet.frameCount()) {
    return nullptr;
  }
  ImageEntry* entry = entryOf(sheet, textures_);
  if (!entry) {
    return nullptr;
  }
  bool hi = false;
  SDL_Texture* texture = textures_.texture(*entry, hiRes_, &hi);
  if (!texture) {
    return nullptr;
  }
  // Frames are cut in the plain file's pixels; the @2x file has more of them.
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // The ratio is measured from the two sizes. With a plain file 100 wide and an @2x texture 200
  // wide, rx is 2, and a frame at x 10 of width 25 is cut at x 20 with width 50.
  const double rx = hi ? double(tw) / entry->width : 1, ry = hi ? double(th) / entry->height : 1;
  const FrameRect& f = sheet.frames().frames[static_cast<std::size_t>(frame - 1)];
  src = {int(std::lround(f.x * rx)), int(std::lround(f.y * ry)), int(std::lround(f.width * rx)),
         int(std::lround(f.height * ry))};
  return texture;
}

SDL_Texture* Renderer::paintSource(const ImagePaint& paint, SDL_Rect& src) {
  if (paint.sheet) {
    return sheetSource(*paint.sheet, paint.frame, src);
  }
  return fileSource(textures_.image(paint.file), src);
}

void Renderer::drawText(const Text& text, const Affine& m, double alpha) {
  const TextRaster& raster = textures_.text(text, pixelScale_);
  if (!raster.texture) {
    return;
  }
  const Bounds box = text.localBox();
  setBlend(raster.texture, text.blendMode());
  // The raster is drawn three times: highlight one unit right and down, shadow one unit left and
  // up, then the text over both. The shift stands to the right of m, so it is in local units and
  // turns and scales with the text.
  if (text.embossed()) {
    modulate(raster.texture, text.highlight(), alpha);
    copy(raster.texture, nullptr, box, m * Affine::translation(1, 1));
    modulate(raster.texture, text.shadow(), alpha);
    copy(raster.texture, nullptr, box, m * Affine::translation(-1, -1));
  }
  const Color* colour = std::get_if<Color>(&text.fill());
  const auto* gradient = std::get_if<Gradient>(&text.fill());
  // Modulation gives the raster a single colour, so a gradient fill shows just its starting colour
  // and an image fill comes out white.
  modulate(raster.texture, colour ? *colour : gradient ? gradient->from : Color{}, alpha);
  copy(raster.texture, nullptr, box, m);
}

void Renderer::copy(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m) {
  constexpr double kFlat = 1e-9;
  if (std::fabs(m.b) < kFlat && std::fabs(m.c) < kFlat) {
    // Unturned: both edges come from the transformed corners, each rounded on its own, so a
    // neighbour that starts where this one ends starts on the same pixel.
    const Vec2 p = m.apply({box.xMin, box.yMin}), q = m.apply({box.xMax, box.yMax});
    // A mirroring map swaps the corners, so they are sorted to keep the size positive. Edges at
    // 10.4 and 20.6 become 10 and 21, a width of 11.
    const double x0 = std::round(std::fmin(p.x, q.x)), x1 = std::round(std::fmax(p.x, q.x));
    const double y0 = std::round(std::fmin(p.y, q.y)), y1 = std::round(std::fmax(p.y, q.y));
    // A box whose edges round to the same pixel, such as 3.1 and 3.4, is not drawn.
    if (x1 <= x0 || y1 <= y0) {
      return;
    }
    // Sorting the corners lost the direction, so the signs of m.a and m.d bring it back as flips.
    // A half turn also lands here, as both flips together.
    const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FRect dst{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    SDL_RenderCopyExF(sdl_, texture, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Turned: a rotation about the box's centre, with a mirror where the map reverses.
  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) {
    return;
  }
  // The determinant over sx gives the y scale, negative when the map mirrors. For a quarter turn
  // with scales 2 and 3 (a 0, b 2, c -3, d 0), sx is 2, sy is 3 and the angle is 90 degrees. Skew
  // in m is not reproduced.
  const double sy = (m.a * m.d - m.b * m.c) / sx;
  // With a null centre SDL turns dst about its own middle, so the unturned rectangle is laid
  // around the mapped centre of the box.
  const Vec2 centre = m.apply({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
  const double w = sx * box.width(), h = std::fabs(sy) * box.height();
  const double degrees = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
  const SDL_FRect dst{float(centre.x - w / 2), float(centre.y - h / 2), float(w), float(h)};
  SDL_RenderCopyExF(sdl_, texture, src, &dst, degrees, nullptr,
                    sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace platform
