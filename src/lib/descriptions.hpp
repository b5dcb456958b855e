#pragma once
// The description of one level object, as a level file gives it: what kind to build, where, how
// it looks and what body it has. Every field may be absent; the builder applies the defaults.
// The physics records are also the layout of an asset entry's body.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/kinds/kind_descriptions.hpp"

namespace lib {

/// Outline, fill colour and corner radius (0 or less: square corners). Colours are red, green,
/// blue, alpha from 0 to 1.
struct StyleDescription {
  std::optional<double> cornerRadius;
  double strokeWidth = 0;
  double strokeColorR = 1, strokeColorG = 1, strokeColorB = 1, strokeColorA = 1;
  double fillColorR = 1, fillColorG = 1, fillColorB = 1, fillColorA = 1;
};

/// An image fill: 1 a frame of an asset's sheet, 2 an asset's image file, 4 (buttons) an image
/// beneath the button; anything else is no image fill.
struct FillDescription {
  int fillType = 0;
  std::string fillAssetName;
  int fillFrame = 0;
};

/// A gradient from the style's fill colour to this colour; direction 0 or less is none,
/// 1 up, 2 down, 3 left, 4 right, above 4 the renderer's default direction.
struct GradientDescription {
  int direction = 0;
  double fillColorR = 1, fillColorG = 1, fillColorB = 1, fillColorA = 1;
};

/// One element of a body: "Round" a circle centred on the display object as drawn, "Rectangle"
/// the display object's box as drawn, whatever its anchors; anything else a polygon through the
/// flat x, y list `shape`, around the anchor point. A filter is set only for categoryBits > 0.
struct ShapeDescription {
  std::string bodyShape;
  std::vector<double> shape;
  double bounce = 0, friction = 0, density = 1, radius = 0;
  int categoryBits = 0, maskBits = 0, groupIndex = 0;
};

/// A body. Only isEnabled true adds one. With source "Asset" the radius and the outline were
/// made for the asset at scale 1 and follow the object's scales; anything else is used as is.
/// The flags are applied only when true (a false one keeps the engine's default); the reader
/// takes any value that is present and not false (a number, a text, a list) for true.
struct PhysicsDescription {
  std::optional<bool> isEnabled;
  std::optional<std::string> source;
  std::optional<std::string> bodyType;
  std::optional<bool> isFixedRotation, isSleepingAllowed, isSensor, isBullet;
  std::optional<double> gravityScale, angularDamping, linearDamping;
  std::vector<ShapeDescription> shapes;
};

struct ObjectDescription {
  std::optional<std::string> name;
  std::optional<std::string> objType;
  std::optional<std::string> className;  ///< `class`
  std::optional<double> width, height, x, y, xScale, yScale, rotation;
  std::optional<bool> enableDrag;
  std::optional<double> anchorX, anchorY, alpha;
  std::optional<bool> isVisible;
  std::optional<std::string> blendMode;
  std::optional<std::string> assetName;
  std::optional<StyleDescription> styleProps;
  std::optional<FillDescription> fillProps;
  std::optional<GradientDescription> gradientProps;
  std::optional<PhysicsDescription> physics;
  std::optional<std::string> file;
  // Records of the kinds beyond images and rectangles.
  /// Shared with the built curve, path or polygon, which holds these very lists.
  std::shared_ptr<PointDescription> pointProps;
  std::optional<TextDescription> textProps;
  std::optional<ButtonDescription> btnProps;
  std::optional<JointDescription> jointProps;
  /// Shared with the built object, which refers to this very record.
  std::shared_ptr<PathFollowDescription> followPathProps;
};

}  // namespace lib
