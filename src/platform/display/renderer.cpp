// The walk over the stage: transforms, alpha down the tree, culling and blend modes.

#include "platform/display/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

namespace {

// Renders one frame. draw() copies the canvas's renderer, scales and pixel size into members,
// clears the target and starts walk() at the stage; walk() carries transform and alpha down the
// tree and passes each leaf that meets the viewport to drawLeaf(), which picks the drawing method
// by type. The other methods rely on those members, so draw() has to come first.
Uint8 component(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_BlendMode sdlBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
      // Colour becomes source + target * (1 - source), so 0.5 over 0.5 gives 0.75; the alpha
      // factors leave the target's alpha as it was.
      return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                        SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case BlendMode::Normal:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

SDL_Color toSdl(Color c, double alpha) {
  // Alpha is multiplied before it is clamped and rounded: 0.5 * 0.5 = 0.25 gives 64.
  return {component(c.r), component(c.g), component(c.b), component(c.a * alpha)};
}

// Both are kept as references, so the display must outlive the renderer.
Renderer::Renderer(Display& display) : display_(display), textures_(display.textures()) {}

void Renderer::draw(Canvas& canvas) {
  sdl_ = canvas.renderer();
  pixelScale_ = canvas.pixelScale();
  hiRes_ = canvas.drawsHiRes();
  viewport_ = {0, 0, double(canvas.pixelWidth()), double(canvas.pixelHeight())};
  drawn_ = culled_ = 0;
  const Color bg = display_.defaults().background;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, component(bg.r), component(bg.g), component(bg.b), 255);
  SDL_RenderClear(sdl_);
  const ContentMetrics& cm = display_.metrics();
  // The rightmost factor applies first: with an origin of -20 and a scale of 2, content x = 0
  // moves to 20, then to pixel 40.
  const Affine toPixels = Affine{canvas.scaleX(), 0, 0, canvas.scaleY(), 0, 0} *
                          Affine::translation(-cm.screenOriginX, -cm.screenOriginY);
  walk(display_.stage(), toPixels, 1);
}

void Renderer::walk(const DisplayObject& object, const Affine& parent, double alpha) {
  alpha *= object.alpha();
  // Ends the whole subtree, since children multiply this alpha; nothing skipped here counts as
  // drawn or culled.
  if (!object.isVisible() || alpha <= 0) {
    return;
  }
  const Affine m = parent * object.localTransform();
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    // The child offset goes to the children only. Groups are not culled themselves; each leaf is
    // tested on its own.
    const Affine inner = m * group->childTransform();
    for (const auto& child : group->children()) {
      walk(*child, inner, alpha);
    }
    return;
  }
  // m maps to pixels, so the bounds are comparable with the viewport.
  if (!object.boundsThrough(m).intersects(viewport_)) {
    ++culled_;
    return;
  }
  ++drawn_;
  drawLeaf(object, m, alpha);
}

void Renderer::drawLeaf(const DisplayObject& object, const Affine& m, double alpha) {
  if (const auto* image = dynamic_cast<const Image*>(&object)) {
    return drawImage(*image, m, alpha);
  }
  if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
    return drawSprite(*sprite, m, alpha);
  }
  // Text and Line derive from Shape, so both must be tested before it, or drawShape would take
  // them.
  if (const auto* text = dynamic_cast<const Text*>(&object)) {
    return drawText(*text, m, alpha);
  }
  if (const auto* line = dynamic_cast<const Line*>(&object)) {
    return drawLine(*line, m, alpha);
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
    return drawShape(*shape, m, alpha);
  }
}

void Renderer::setBlend(SDL_Texture* texture, BlendMode mode) {
  // A picture without an alpha channel drawn opaque needs no blending, which saves the software
  // renderer most of its time on full-screen backgrounds.
  if (texture && mode == BlendMode::Normal) {
    Uint32 format = 0;
    Uint8 alphaMod = 255;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_GetTextureAlphaMod(texture, &alphaMod);
    // A half-transparent draw has an alpha mod near 128 and must still blend, which is why the mod
    // has to be set before this call.
    if (!SDL_ISPIXELFORMAT_ALPHA(format) && alphaMod == 255) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      return;
    }
  }
  // Renderers that refuse a composed mode (the software one) get the nearest they have.
  const SDL_BlendMode wanted = sdlBlend(mode);
  const int result =
      texture ? SDL_SetTextureBlendMode(texture, wanted) : SDL_SetRenderDrawBlendMode(sdl_, wanted);
  if (result == 0) {
    return;
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_ADD);
  }
}

}  // namespace platform
