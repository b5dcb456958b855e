#pragma once
// Where a fixture of a body lies in its layer, as the bound on piled bodies sees it: the box of
// a shape around the object's position, turned and moved with the object and widened by its
// anchors, as the builder puts the body on the object as drawn. Every box holds at least a unit
// across, and one beyond any number the physics can hold covers the whole layer, so that a
// pile is never counted lower than the physics would find it.

#include "lib/assets.hpp"
#include "lib/descriptions.hpp"
#include "platform/display/geometry.hpp"

namespace lib {

/// Half of an object's drawn width and height.
struct Half {
  double x = 0, y = 0;
};

/// Half the drawn size: an image of a known asset is drawn at its native size times its scales,
/// anything else at its width and height; the larger of the two stands for both.
Half drawnHalf(const ObjectDescription& d, const AssetTable& table);

/// A box placed with the object: turned with it around its position and moved there, widened
/// by the anchors' offset from the drawn centre, whichever way it goes.
platform::Bounds placed(const platform::Bounds& local, Half drawn, const ObjectDescription& d);

/// Curves, paths and polygons are drawn through their points, in the layer's units; a shape
/// that covers the object as drawn covers them.
void holdPoints(platform::Bounds& box, const ObjectDescription& d);

}  // namespace lib
