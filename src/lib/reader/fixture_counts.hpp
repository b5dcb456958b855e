#pragma once
// A level's fixtures counted against its bounds as its bodies come, entry by entry: all of them
// against kMaxLevelFixtures, the dynamic ones against kMaxDynamicFixtures, and, once every body
// is counted, the dynamic ones that can touch one another against kMaxTouchingFixtures. A body
// counts the fixtures that the world makes of it, as the reader's cut of its shapes finds them
// (a rectangle or a circle one, an outline its pieces), so that a level within the bounds never
// builds more; the first entry past a bound is named.

#include <utility>
#include <vector>

#include "lib/descriptions.hpp"
#include "lib/reader/fields.hpp"
#include "lib/reader/touching.hpp"

namespace lib {

class Counts {
 public:
  explicit Counts(const Fields& file) : file_(file) {}

  /// Counts the body `physics` of the object `d`, from entry `entry` of `layer`, of which the
  /// world makes `made` fixtures, as addBodyPieces returns them.
  void add(const PhysicsDescription& physics, const ObjectDescription& d,
           const std::vector<int>& made, const char* layer, int entry);
  /// The fixtures counted so far.
  [[nodiscard]] int all() const { return all_; }
  /// Once every body is counted: which dynamic ones can touch one another is known.
  void finish() const;

 private:
  struct Shape {
    Filter filter;
    int count;
    const char* layer;
    int entry;
  };
  using Fixtures = std::vector<std::pair<Filter, int>>;

  void addDynamic(const Fixtures& fixtures, int count, const char* layer, int entry);
  [[noreturn]] void fail(const char* layer, int entry, const char* what, int bound,
                         int count) const;

  const Fields& file_;
  int all_ = 0, dynamic_ = 0;
  DynamicFixtures filters_;
  std::vector<Shape> dynamicShapes_;
};

}  // namespace lib
