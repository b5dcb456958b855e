/*
 * Builds the sorted, distinct edges and the tree over them, and files each added box under the
 * nodes that cover its span.
 */
#include "lib/reader/spans.hpp"

#include <algorithm>

namespace lib {

Spans::Spans(const std::vector<Piece>& pieces) : live_(pieces.size(), false) {
  for (const auto& b : pieces) {
    edges_.push_back(b.box.yMin);
    edges_.push_back(b.box.yMax);
  }
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  leaves_ = edges_.size();
  nodes_.resize(2 * leaves_);
}

void Spans::add(std::size_t id, const platform::Bounds& box) {
  live_[id] = true;
  // The leaf of yMax is left out. With 4 leaves, a span from leaf 1 to 3 starts at l = 5, r = 7
  // and lands in nodes 5 and 6.
  for (std::size_t l = leaf(box.yMin) + leaves_, r = leaf(box.yMax) + leaves_; l < r;
       l /= 2, r /= 2) {
    if (l % 2 == 1) {
      nodes_[l++].push_back(id);
    }
    if (r % 2 == 1) {
      nodes_[--r].push_back(id);
    }
  }
}

std::size_t Spans::leaf(double y) const {
  return std::size_t(std::lower_bound(edges_.begin(), edges_.end(), y) - edges_.begin());
}

}  // namespace lib
