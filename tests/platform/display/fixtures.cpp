/*
 * Reads canvas pixels back as colours, compares them within a tolerance, and paints PNG files for
 * tests to load. The files live in a temporary directory owned by an Assets object and removed
 * with it.
 */
#include "fixtures.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace display_test {

Rgb at(const platform::Canvas& canvas, int x, int y) {
  // The top byte is ignored: 0xff8000 in the lower 24 bits gives {255, 128, 0}.
  const std::uint32_t p = canvas.pixel(x, y);
  return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

bool near(Rgb got, Rgb want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

Rgb bandColour(int i) {
  static const Rgb colours[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0},
                                {255, 0, 255}, {0, 255, 255}, {255, 128, 0}, {128, 0, 255}};
  return colours[i % 8];
}

Assets::Assets() {
  static int count = 0;
  root_ = std::filesystem::temp_directory_path() /
          ("display-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::create_directories(root_);
}

Assets::~Assets() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void Assets::image(const std::string& name, int width, int height, Rgb colour, int columns) {
  auto canvas = platform::Canvas::offscreen(width, height, width, height);
  SDL_Renderer* r = canvas->renderer();
  for (int i = 0; i < columns; ++i) {
    // With several columns the given colour is ignored, and the bands repeat after eight.
    const Rgb c = columns > 1 ? bandColour(i) : colour;
    SDL_SetRenderDrawColor(r, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255);
    const SDL_Rect band{i * width / columns, 0, width / columns, height};
    SDL_RenderFillRect(r, &band);
  }
  // The name may contain subdirectories.
  std::filesystem::create_directories((root_ / name).parent_path());
  canvas->savePng(root_ / name);
}

}  // namespace display_test
