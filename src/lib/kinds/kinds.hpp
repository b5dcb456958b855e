#pragma once
// The object kinds that createObject can build, by `objType`. Each kind makes its display
// object (or none) and fills what is its own; the steps every kind shares follow in
// createObject. A new kind is a builder function in a file of its own (declared below and listed
// in the library's sources) and one line in findKind's table. A kind with a record of its own
// also needs that record (kind_descriptions.hpp), its field in ObjectDescription, its reading
// in reader/read_kind_records.cpp, and a line in docs/level-format.md.

#include <string>

#include "lib/assets.hpp"
#include "lib/records.hpp"

namespace lib {

class VX_Helper;

struct KindBuild {
  platform::Ref<platform::DisplayObject> view;
  /// Placed objects get anchors, position, alpha, rotation, drag and path operations.
  bool placed = true;
  /// Inserted objects get their visibility and go into the layer's group.
  bool inserted = true;
};

struct KindArgs {
  VX_Helper& helper;
  Layer& layer;
  ObjectDescription& description;
  AssetTable& assets;
  LevelObject& object;
};

using KindBuilder = KindBuild (*)(const KindArgs& args);

/// The group a kind makes its display object in: the layer's, or, when that is gone, the stage,
/// from which createObject takes the object out again.
platform::Group& layerGroup(const KindArgs& args);

/// Sets the description's anchors on the view; an absent one is the centre, 0.5.
void setAnchors(platform::DisplayObject& view, const ObjectDescription& description);

/// Gives a placed kind's display object the body of `physics` (the description's unless an
/// entry's stands in for it) once the object stands on the description's anchors, so that a
/// "Rectangle" element covers the object as drawn and a "Round" one is centred on it. The common
/// steps set the same anchors again.
void applyBody(const KindArgs& args, platform::DisplayObject& view,
               const PhysicsDescription* physics, double xScale, double yScale);

/// The builder of a kind name, or null for a name that is no kind.
KindBuilder findKind(const std::string& objType);

KindBuild buildImage(const KindArgs& args);
KindBuild buildRectangle(const KindArgs& args);
KindBuild buildEllipse(const KindArgs& args);
KindBuild buildCurve(const KindArgs& args);
KindBuild buildPath(const KindArgs& args);
KindBuild buildPolygon(const KindArgs& args);
KindBuild buildText(const KindArgs& args);
KindBuild buildCamera(const KindArgs& args);
KindBuild buildButton(const KindArgs& args);
KindBuild buildJoint(const KindArgs& args);

}  // namespace lib
