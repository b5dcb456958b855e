#pragma once
// What a body will bring to the physics, asked before it is made: the fixtures that an outline
// is cut into, and whether the engine can turn a body of such shapes. A level's reader bounds
// with it what the physics would otherwise take on without a limit, and counts the fixtures as
// the physics will make them: the cut here is the world's own, on the same float points.

#include <vector>

#include "platform/display/geometry.hpp"

namespace platform::physics {

/// Content units a metre: the scale at which the game's world holds its bodies.
inline constexpr double kUnitsPerMetre = 30;

/// A body's mass and its moments about the body's origin, at the shapes' densities, in content
/// units. The engine finds the inertia about the body's centre as the inertia about its origin
/// less the mass times the centre's distance squared, in floats; when the shapes lie far from
/// the origin for their size, the two cancel and the engine aborts.
struct Mass {
  double mass = 0, x = 0, y = 0;  ///< the mass, and its first moments along x and y
  double second = 0;              ///< the polar second moment about the origin

  void add(const Mass& other, double density);
  static Mass circle(Vec2 centre, double radius);
  static Mass box(const Bounds& box);
  /// Whether the inertia about the centre stands well clear of the engine's rounding (or the
  /// body has no mass, which the engine does not turn).
  [[nodiscard]] bool turnable() const;
};

/// The fixtures that a polygon element of this outline becomes (its convex pieces, then its
/// edge), in the order the world makes them: the box of each, in the outline's units, and the
/// mass of each at a density of 1 (an edge has none).
struct Footprint {
  std::vector<Bounds> boxes;
  std::vector<Mass> masses;
};

/// The outline is taken to metres and cut exactly as the world takes and cuts an element's
/// outline, so that the world makes exactly these fixtures of it.
Footprint outlineFootprint(const std::vector<Vec2>& outline);

}  // namespace platform::physics
