#pragma once
// What a built level object is in the terms in which levels are described, and the gaps between
// floors, for the tests that hold built levels against what they are known to hold.

#include <algorithm>
#include <string>
#include <vector>

#include "lib/loader.hpp"

namespace lib_test {

/// "floor", "building", "poster", "pill", "nurse", "heli", "tile", or a box's own name.
inline std::string kindOf(const lib::LevelObject& o) {
  if (o.vxType == "VXObjectRectangle") {
    return o.className == "floor" ? "floor" : o.name;
  }
  if (o.assetName.starts_with("bottom_building")) {
    return "building";
  }
  if (o.assetName.starts_with("affiche")) {
    return "poster";
  }
  if (o.className == "collectable") {
    return "pill";
  }
  if (o.className == "ennemy") {
    return "nurse";
  }
  if (o.name == "heli") {
    return "heli";
  }
  return "tile";
}

/// The widths of the stretches of x between the first and the last floor that no floor covers.
inline std::vector<double> gapsBetween(std::vector<platform::Bounds> floors) {
  std::sort(floors.begin(), floors.end(), [](auto& a, auto& b) { return a.xMin < b.xMin; });
  std::vector<double> gaps;
  if (floors.empty()) {
    return gaps;
  }
  double reach = floors.front().xMax;
  for (const auto& f : floors) {
    if (f.xMin > reach) {
      gaps.push_back(f.xMin - reach);
    }
    reach = std::max(reach, f.xMax);
  }
  return gaps;
}

}  // namespace lib_test
