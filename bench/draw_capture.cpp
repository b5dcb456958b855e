/*
 * Records the picture and geometry calls that reach SDL during one drawing, then plays them back
 * without the code that issued them. The linker's symbol wrapping sends calls to the two SDL
 * functions into the `__wrap_` hooks, while the `__real_` names reach SDL itself. The hooks and
 * the start and stop functions share one pointer, which is null when nothing is being noted.
 * Textures are kept as bare pointers, so they must still exist when the frame is replayed.
 */
#include "draw_capture.hpp"

extern "C" {
int __real_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                             SDL_RendererFlip flip);
int __real_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int numVertices, const int* indices,
                              int numIndices);
}

namespace bench {
namespace {

FrameCalls* capturing = nullptr;

}  // namespace

void startCapture(FrameCalls& frame) {
  frame = {};
  // Only the address is kept, so the caller's frame must stay alive and in place until
  // stopCapture.
  capturing = &frame;
}

void stopCapture() { capturing = nullptr; }

void replay(SDL_Renderer* renderer, const FrameCalls& frame) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (int n : frame.order) {
    if (n >= 0) {
      const PictureCall& c = frame.pictures[static_cast<std::size_t>(n)];
      // Colour, alpha and blend are state of the texture, not arguments of the call, so they are
      // set again before each copy. The texture keeps them afterwards.
      SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(c.texture, c.mod.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      // Calling the real function keeps the replay free of the hook's cost.
      __real_SDL_RenderCopyExF(renderer, c.texture, c.wholeTexture ? nullptr : &c.src, &c.dst,
                               c.angle, nullptr, c.flip);
    } else {
      const ShapeCall& s = frame.shapes[static_cast<std::size_t>(-1 - n)];
      // SDL blends textured triangles by the texture's mode and plain ones by the renderer's draw
      // mode.
      if (s.texture) {
        SDL_SetTextureBlendMode(s.texture, s.blend);
      } else {
        SDL_SetRenderDrawBlendMode(renderer, s.blend);
      }
      __real_SDL_RenderGeometry(
          renderer, s.texture, s.vertices.data(), static_cast<int>(s.vertices.size()),
          s.indices.empty() ? nullptr : s.indices.data(), static_cast<int>(s.indices.size()));
    }
  }
}

}  // namespace bench

// The hooks: the game's own calls are noted while capturing, and always passed on.
extern "C" {

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* center,
                             SDL_RendererFlip flip) {
  if (bench::FrameCalls* f = bench::capturing) {
    bench::PictureCall c;
    c.texture = texture;
    c.wholeTexture = src == nullptr;
    if (src) {
      c.src = *src;
    }
    c.dst = *dst;
    c.angle = angle;
    c.flip = flip;
    SDL_GetTextureColorMod(texture, &c.mod.r, &c.mod.g, &c.mod.b);
    SDL_GetTextureAlphaMod(texture, &c.mod.a);
    SDL_GetTextureBlendMode(texture, &c.blend);
    f->order.push_back(static_cast<int>(f->pictures.size()));
    f->pictures.push_back(c);
  }
  return __real_SDL_RenderCopyExF(renderer, texture, src, dst, angle, center, flip);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int numVertices, const int* indices,
                              int numIndices) {
  if (bench::FrameCalls* f = bench::capturing) {
    bench::ShapeCall s;
    s.texture = texture;
    // The arrays are copied because SDL's caller may reuse them once the call returns.
    s.vertices.assign(vertices, vertices + numVertices);
    if (indices) {
      s.indices.assign(indices, indices + numIndices);
    }
    if (texture) {
      SDL_GetTextureBlendMode(texture, &s.blend);
    } else {
      SDL_GetRenderDrawBlendMode(renderer, &s.blend);
    }
    // Counting from -1 keeps shape 0 distinct from picture 0: the second shape is stored as -2,
    // and replay gets back -1 - (-2) = 1.
    f->order.push_back(-1 - static_cast<int>(f->shapes.size()));
    f->shapes.push_back(std::move(s));
  }
  return __real_SDL_RenderGeometry(renderer, texture, vertices, numVertices, indices, numIndices);
}
}
