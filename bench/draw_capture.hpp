#pragma once
// The drawing calls of one frame, as SDL received them: each picture's texture, source and
// destination with the colour, alpha and blend it was drawn with, and each shape's triangles.
// Replaying them is what plain SDL calls would cost to draw the same frame.

#include <SDL.h>

#include <vector>

namespace bench {

struct PictureCall {
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  bool wholeTexture = false;
  SDL_FRect dst{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color mod{};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

struct ShapeCall {
  SDL_Texture* texture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

struct FrameCalls {
  std::vector<PictureCall> pictures;
  std::vector<ShapeCall> shapes;
  std::vector<int> order;  // >= 0: a picture, < 0: shape -1 - n
};

/// Notes the calls of the drawing that follows into `frame`, until stopCapture.
void startCapture(FrameCalls& frame);
void stopCapture();

/// Clears to black and draws the calls in their order, with plain SDL.
void replay(SDL_Renderer* renderer, const FrameCalls& frame);

}  // namespace bench
