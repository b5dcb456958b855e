// The walk over the stage.

#include "platform/display/renderer.hpp"

#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"

namespace platform {

Renderer::Renderer(Display& display) : display_(display) {}

void Renderer::draw(Canvas& canvas) {
  SDL_Renderer* r = canvas.renderer();
  const Color bg = display_.defaults().background;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255), 255);
  SDL_RenderClear(r);
}

}  // namespace platform
