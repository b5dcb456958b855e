#pragma once
// What fills a shape: a plain colour, a two-colour gradient, or an image (a file or a frame of
// an image sheet), stretched over the shape's box.

#include <memory>
#include <string>
#include <variant>

#include "platform/display/geometry.hpp"

namespace platform {

class ImageSheet;

/// The direction in which a gradient runs from its first colour to its second.
enum class GradientDirection { Down, Up, Left, Right };

struct Gradient {
  Color from;
  Color to;
  GradientDirection direction = GradientDirection::Down;
};

struct ImagePaint {
  std::string file;                   ///< used when sheet is null
  std::shared_ptr<ImageSheet> sheet;  ///< a frame of this sheet, when set
  int frame = 1;                      ///< 1-based frame of the sheet
};

using Paint = std::variant<Color, Gradient, ImagePaint>;

}  // namespace platform
