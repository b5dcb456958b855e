#pragma once
// The target a display draws into: an SDL renderer with its size in pixels and the scale from
// content units to pixels. The host makes one for its window; tests and screenshots make an
// off-screen one over a software surface, whose pixels can be read back or written as a PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class Canvas {
 public:
  /// Draws through a renderer that the caller owns (a window's), at the given pixel size, with
  /// the content area of the given size stretched over it.
  Canvas(SDL_Renderer* renderer, int pixelWidth, int pixelHeight, double contentWidth = 960,
         double contentHeight = 640);
  /// An off-screen canvas of its own software surface; null when SDL cannot make one.
  static std::unique_ptr<Canvas> offscreen(int pixelWidth, int pixelHeight,
                                           double contentWidth = 960, double contentHeight = 640);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] int pixelWidth() const { return width_; }
  [[nodiscard]] int pixelHeight() const { return height_; }
  /// Pixels per content unit, across and down.
  [[nodiscard]] double scaleX() const { return width_ / contentWidth_; }
  [[nodiscard]] double scaleY() const { return height_ / contentHeight_; }
  /// The density that texts are rasterised at and that picks @2x images: the larger scale.
  [[nodiscard]] double pixelScale() const;
  /// Whether images are drawn from their @2x variants, at a pixel scale above kHiResScale.
  [[nodiscard]] bool drawsHiRes() const { return pixelScale() > kHiResScale; }
  static constexpr double kHiResScale = 1.5;
  /// Follows a resized window (or content area); an off-screen canvas keeps its surface size.
  void resize(int pixelWidth, int pixelHeight);
  void setContentSize(double w, double h);

  /// The pixels, row by row, each 0xAARRGGBB; empty when they cannot be read.
  [[nodiscard]] std::vector<std::uint32_t> readPixels() const;
  /// One pixel as 0xAARRGGBB (0 outside the canvas). Slow: for tests.
  [[nodiscard]] std::uint32_t pixel(int x, int y) const;
  bool savePng(const std::filesystem::path& file) const;
  /// Shows what was drawn (a window's renderer flips; an off-screen one does nothing).
  void present();

  /// Expires when the canvas goes, so that caches know its renderer's textures went too.
  [[nodiscard]] std::weak_ptr<const void> lifetime() const { return life_; }

 private:
  Canvas() = default;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned, with renderer_, when off screen
  int width_ = 0;
  int height_ = 0;
  double contentWidth_ = 960;
  double contentHeight_ = 640;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace platform
