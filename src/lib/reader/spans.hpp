#pragma once
// The boxes that span one point across, among those that are added and not yet taken out: a
// segment tree over the boxes' top and bottom edges, each box held in the few nodes that cover
// its span. A box taken out is dropped from a node when a query next passes it. The sweep over
// a level's fixtures keeps here the boxes that it has met and not yet left, to find those that
// a new box comes in under.

#include <cstddef>
#include <vector>

#include "lib/reader/body_pieces.hpp"

namespace lib {

class Spans {
 public:
  /// Room for the boxes of `pieces`, each known by its index there; none is added yet.
  explicit Spans(const std::vector<Piece>& pieces);
  void add(std::size_t id, const platform::Bounds& box);
  void remove(std::size_t id) { live_[id] = false; }
  /// Calls `found` with every live box whose span holds the stretch just below `y`.
  template <typename Found>
  void across(double y, Found&& found) {
    for (std::size_t n = leaf(y) + leaves_; n >= 1; n /= 2) {
      auto& held = nodes_[n];
      for (std::size_t i = 0; i < held.size();) {
        if (!live_[held[i]]) {
          held[i] = held.back();
          held.pop_back();
          continue;
        }
        found(held[i++]);
      }
    }
  }

 private:
  [[nodiscard]] std::size_t leaf(double y) const;

  std::vector<double> edges_;
  std::size_t leaves_ = 0;
  std::vector<std::vector<std::size_t>> nodes_;
  std::vector<bool> live_;
};

}  // namespace lib
