#include "summary.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "gaps.hpp"
#include "lib/content.hpp"
#include "screens/play/jump.hpp"

namespace levelinfo {
namespace {

using lib::ObjectDescription;
using lib::PlacedDescription;

Box boxOf(const ObjectDescription& d) {
  const double w = d.width.value_or(0), h = d.height.value_or(0);
  const double x = d.x.value_or(0), y = d.y.value_or(0);
  return {x - w / 2, x + w / 2, y - h / 2, y + h / 2};
}

/// The kind of the entry that made the object, as the reader records it, in the words of the
/// summary.
std::string kindOf(const PlacedDescription& p) {
  static const std::map<std::string, std::string> words = {{"tile", "tile piece"},
                                                           {"startBox", "start box"},
                                                           {"finishBox", "finishing box"},
                                                           {"heli", "helicopter"}};
  const auto it = words.find(p.kind);
  return it == words.end() ? p.kind : it->second;
}

/// A floor is what the play rules take for one, by its class.
bool isFloor(const PlacedDescription& p) {
  return p.description.className == lib::object_class::kFloor;
}

/// How far the object's bottom lies above the top of the floor under its centre, or nothing.
std::optional<double> heightAboveFloor(const Box& b, double x, const std::vector<Box>& floors) {
  std::optional<double> best;
  for (const auto& f : floors) {
    if (x < f.left || x > f.right || f.top < b.bottom - 1e-9) {
      continue;
    }
    const double above = f.top - b.bottom;
    if (!best || above < *best) {
      best = above;
    }
  }
  return best;
}

void checkAbove(Summary& s, const PlacedDescription& p, const std::vector<Box>& floors, double lo,
                double hi) {
  const auto h = heightAboveFloor(boxOf(p.description), p.description.x.value_or(0), floors);
  if (h && *h >= lo && *h <= hi) {
    return;
  }
  std::array<char, 64> where{};
  if (h) {
    std::snprintf(where.data(), where.size(), "bottom %g above the floor under it", *h);
  } else {
    std::snprintf(where.data(), where.size(), "no floor under it");
  }
  const auto what = p.description.name.value_or("?") + " (" + kindOf(p) + "): " + where.data() +
                    ", not " + std::to_string(int(lo)) + " to " + std::to_string(int(hi)) +
                    " above one";
  (p.offFloor ? s.notes : s.problems)
      .push_back(p.offFloor ? what + ", as the level places it" : what);
}

void checkNames(Summary& s, const std::vector<PlacedDescription>& layer, const char* name) {
  std::set<std::string> seen;
  for (const auto& p : layer) {
    const auto n = p.description.name.value_or("");
    if (!seen.insert(n).second) {
      s.problems.push_back(std::string(name) + ": name " + n + " twice");
    }
  }
}

void checkOrder(Summary& s, const lib::LevelData& level) {
  const auto& move = level.move;
  if (move.empty() || !isFloor(move[0])) {
    s.problems.emplace_back("move: the first object is not a floor");
  }
  if (move.size() < 2 || move[1].description.name != lib::object_name::kStartBox) {
    s.problems.emplace_back("move: the second object is not shake_box");
  }
  if (s.kinds["helicopter"] != 1) {
    s.problems.emplace_back("game: not exactly one heli");
  }
  if (s.kinds["finishing box"] != 1) {
    s.problems.emplace_back("move: not exactly one boxFin");
  }
  if (s.kinds["start box"] != 1) {
    s.problems.emplace_back("move: not exactly one shake_box");
  }
}

/// How far above a floor's top the heroine reaches: the height of her body standing on it, and
/// her highest jump, both as the play scene defines them.
constexpr double kHeroReach =
    screens::play::kHeroAbove + screens::play::kHeroBelow + screens::play::kJumpRise;

/// The run ends when she touches the finishing box, so some floor must carry her within its
/// reach: a box wholly above or below every floor's reach leaves the level without an end.
void checkFinishReach(Summary& s, const lib::LevelData& level, const std::vector<Box>& floors) {
  for (const auto& p : level.move) {
    if (p.description.name != lib::object_name::kFinishBox) {
      continue;
    }
    const Box box = boxOf(p.description);
    const bool reached = std::any_of(floors.begin(), floors.end(), [&](const Box& f) {
      return box.top < f.top && box.bottom > f.top - kHeroReach;
    });
    if (!reached) {
      std::array<char, 96> where{};
      std::snprintf(where.data(), where.size(), "y %g to %g", box.top, box.bottom);
      s.problems.push_back(std::string("move: boxFin (") + where.data() +
                           ") lies beyond the reach of every floor");
    }
  }
}

}  // namespace

Summary summarise(const lib::LevelData& level) {
  Summary s;
  s.game = level.game.size();
  s.move = level.move.size();
  std::vector<Box> floors;
  for (const auto* layer : {&level.game, &level.move}) {
    for (const auto& p : *layer) {
      const auto kind = isFloor(p) ? "floor" : kindOf(p);
      ++s.kinds[kind];
      if (kind == "nurse") {
        ++s.nurses[*p.description.assetName];
      }
      if (isFloor(p)) {
        floors.push_back(boxOf(p.description));
      }
    }
  }
  if (!floors.empty()) {
    auto tops = std::minmax_element(floors.begin(), floors.end(),
                                    [](auto& a, auto& b) { return a.top < b.top; });
    s.topHighest = tops.first->top;
    s.topLowest = tops.second->top;
    if (s.topHighest < 152 || s.topLowest > 584) {
      s.problems.emplace_back("floor tops outside 152 to 584");
    }
  }
  s.gaps = floorGaps(floors);
  for (auto& problem : gapsPastHerReach(s.gaps)) {
    s.problems.push_back(std::move(problem));
  }
  for (const auto& p : level.move) {
    const auto kind = kindOf(p);
    if (kind == "pill") {
      checkAbove(s, p, floors, 8, 200);
    }
    if (kind == "nurse") {
      checkAbove(s, p, floors, 4, 40);
    }
  }
  checkNames(s, level.game, lib::layer::kGame);
  checkNames(s, level.move, lib::layer::kMove);
  checkOrder(s, level);
  checkFinishReach(s, level, floors);
  return s;
}

}  // namespace levelinfo
