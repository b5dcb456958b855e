#pragma once
// The description records of the object kinds beyond images and rectangles: the points of
// curves, paths and polygons, texts, buttons, joints, and path following.

#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.hpp"

namespace lib {

struct StyleDescription;

/// Points in the layer's coordinates; building makes them relative to the object's position.
/// Only outputType "Display" draws them.
struct PointDescription {
  std::vector<double> xPoints;
  std::vector<double> yPoints;
  std::optional<std::string> outputType;
};

/// A colour as a file gives it, each component on its own: an absent one keeps the platform's.
struct ColorComponents {
  std::optional<double> r, g, b, a;
  [[nodiscard]] platform::Color over(platform::Color platformDefault) const {
    return {r.value_or(platformDefault.r), g.value_or(platformDefault.g),
            b.value_or(platformDefault.b), a.value_or(platformDefault.a)};
  }
};

/// A text, or a button's label. Absent values take the platform's defaults.
struct TextDescription {
  std::string text;
  std::optional<std::string> font;
  std::optional<double> size;
  bool embossed = false;
  ColorComponents embossHighlightColor;
  ColorComponents embossShadowColor;
};

/// A button's pressed state (its style and image) and its label's colour in both states.
struct ButtonDescription {
  std::optional<platform::Color> strokeColor, fillColor;
  std::optional<double> strokeWidth;
  bool hasStyle = false;
  int fillType = 0;
  std::string fillAssetName;
  platform::Color textColor;
};

struct JointDescription {
  std::string srcObjectName;
  std::string dstObjectName;
  std::optional<std::string> jointType;  ///< pivot, friction, distance, rope, piston, wheel
  platform::Vec2 anchorA, anchorB;
  std::optional<double> paramA, paramB;  ///< the axis of piston and wheel joints
  double motorSpeed = 0;
  bool motorEnabled = false;
  /// Either spelling in a file ("limitEnabled", "limitedEnabled") switches the limits on.
  bool limitsEnabled = false;
  std::optional<double> limit1, limit2;
};

/// How an object follows a curve or a path. xScale and yScale are written when it starts.
struct PathFollowDescription {
  std::string path;
  bool autoStart = false;
  std::optional<double> delay;  ///< seconds for the whole run's time base; absent 1
  int repeats = 0;              ///< runs after the first; negative for ever
  int direction = 1;            ///< 1 from the first point, -1 from the last
  bool rotate = false, rebound = false, xFlip = false, yFlip = false;
  std::optional<double> xScale, yScale;
};

}  // namespace lib
