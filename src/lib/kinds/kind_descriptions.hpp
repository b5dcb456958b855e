#pragma once
// The sub-records of the object kinds beyond images and rectangles: points of curves, paths
// and polygons, texts, buttons, joints and path following.

#include <optional>
#include <string>
#include <vector>

namespace lib {

struct PointDescription {
  std::vector<double> xPoints;
  std::vector<double> yPoints;
  std::optional<std::string> outputType;
};

struct TextDescription {
  std::string text;
  std::string font;
  double size = 0;
  bool embossed = false;
};

struct ButtonDescription {};

struct JointDescription {};

struct PathFollowDescription {};

}  // namespace lib
