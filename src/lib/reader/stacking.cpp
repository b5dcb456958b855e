#include "lib/reader/stacking.hpp"

#include <algorithm>
#include <numeric>
#include <set>

#include "lib/content.hpp"
#include "lib/reader/body_pieces.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/fixture_counts.hpp"
#include "lib/reader/spans.hpp"

namespace lib {
namespace {

using platform::Bounds;

/// Names the entry of the fixture `at` and one that it lies on.
[[noreturn]] void failPiled(const Fields& file, const Piece& at, const Piece& other) {
  throw LevelError(whereOf(file, at.layer, at.entry) +
                   ": a piece of its body would lie on more than " +
                   std::to_string(kMaxBodiesOnOne) + " others (" +
                   entryPlace(other.layer, std::size_t(other.entry)) +
                   " among them): too many bodies on one spot");
}

/// Cuts each body into its pieces and counts its fixtures against the level's bounds.
std::vector<Piece> levelPieces(const Fields& file, const LevelData& level, int& fixtures) {
  std::vector<Piece> pieces;
  Counts counts(file);
  for (const auto& [name, objects] :
       {std::pair{layer::kGame, &level.game}, std::pair{layer::kMove, &level.move}}) {
    for (const auto& p : *objects) {
      const ObjectDescription& d = p.description;
      const auto* physics = bodyOf(d, level.assets);
      if (!physics) {
        continue;
      }
      const auto made = addBodyPieces(file, *physics, d, level.assets, name, p.entry, pieces);
      counts.add(*physics, d, made, name, p.entry);
    }
  }
  counts.finish();
  fixtures = counts.all();
  return pieces;
}

/// The indices of the pieces, ordered by one edge of their boxes, those of one edge as they came.
std::vector<std::size_t> ordered(const std::vector<Piece>& pieces, double platform::Bounds::*edge) {
  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](auto a, auto b) { return pieces[a].box.*edge < pieces[b].box.*edge; });
  return order;
}

/// A sweep from left to right: a box meets, as it comes in, the boxes whose spans across it
/// has not yet left, and among them those whose spans down meet its own. Those that start
/// within its span are in `tops_`; those that start above it hold its top edge.
class Sweep {
 public:
  Sweep(const Fields& file, const std::vector<Piece>& pieces)
      : file_(file), pieces_(pieces), spans_(pieces), lying_(pieces.size(), 0) {}

  void run() {
    const auto right = ordered(pieces_, &platform::Bounds::xMax);
    std::size_t out = 0;
    for (const std::size_t id : ordered(pieces_, &platform::Bounds::xMin)) {
      for (; out < right.size() && pieces_[right[out]].box.xMax <= pieces_[id].box.xMin; ++out) {
        leave(right[out]);
      }
      enter(id);
    }
  }

 private:
  void leave(std::size_t id) {
    spans_.remove(id);
    tops_.erase({pieces_[id].box.yMin, id});
  }

  void enter(std::size_t id) {
    const Bounds& box = pieces_[id].box;
    for (auto it = tops_.lower_bound({box.yMin, 0}); it != tops_.end() && it->first < box.yMax;
         ++it) {
      meet(id, it->second);
    }
    spans_.across(box.yMin, [&](std::size_t other) {
      if (pieces_[other].box.yMin < box.yMin) {
        meet(id, other);
      }
    });
    spans_.add(id, box);
    tops_.insert({box.yMin, id});
  }

  void meet(std::size_t a, std::size_t b) {
    for (const std::size_t one : {a, b}) {
      if (++lying_[one] > kMaxBodiesOnOne) {
        failPiled(file_, pieces_[one], pieces_[one == a ? b : a]);
      }
    }
  }

  const Fields& file_;
  const std::vector<Piece>& pieces_;
  Spans spans_;
  std::set<std::pair<double, std::size_t>> tops_;
  std::vector<int> lying_;
};

}  // namespace

int requireBodiesSpread(const Fields& file, const LevelData& level) {
  int fixtures = 0;
  const auto pieces = levelPieces(file, level, fixtures);
  Sweep(file, pieces).run();
  return fixtures;
}

}  // namespace lib
