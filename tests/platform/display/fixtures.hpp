#pragma once
// Shared helpers of the display tests: a folder of generated pictures, and pixel reading.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"

namespace display_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// The colour at a pixel of a canvas.
Rgb at(const platform::Canvas& canvas, int x, int y);
/// Whether each component is within `tolerance` of the expected one.
bool near(Rgb got, Rgb want, int tolerance = 8);

/// A fresh folder of assets, removed at the end of the test.
class Assets {
 public:
  Assets();
  ~Assets();
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  /// Writes a PNG of one colour, or, with `columns` > 1, of vertical bands of the colours of
  /// bandColour(i), each `width / columns` wide.
  void image(const std::string& name, int width, int height, Rgb colour, int columns = 1);

 private:
  std::filesystem::path root_;
};

/// Distinct colours for the bands of a strip: red, green, blue, yellow, ...
Rgb bandColour(int i);

}  // namespace display_test
