#include "lib/numbers.hpp"

#include <cmath>
#include <numbers>

namespace lib {

double toInt(double n) { return n > 0 ? std::floor(n) : std::ceil(n); }

double findAngle(Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (dx == 0) {
    // Followed through the quotient, a vertical move would turn the wrong way round (straight
    // down 0, straight up -180) and send a follower on it backward; it keeps the true angles.
    return dy > 0 ? 180 : 0;
  }
  const double degrees = std::atan(dy / dx) * 180 / std::numbers::pi;
  return a.x < b.x ? degrees + 90 : degrees - 90;
}

double MIN(double a, double b) { return a < b ? a : b; }

double MAX(double a, double b) { return b < a ? a : b; }

}  // namespace lib
