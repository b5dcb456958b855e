#pragma once
// Small number helpers of the runtime.

namespace lib {

struct Point {
  double x = 0;
  double y = 0;
};

/// Truncation toward zero: 2.7 gives 2, -2.7 gives -2.
double toInt(double n);

/// The rotation, in degrees clockwise from facing up the screen, of the way from a to b:
/// right 90, down 180, left -90, up 0. Two equal points give 0.
double findAngle(Point a, Point b);

/// a when a < b, else b (so a tie gives b).
double MIN(double a, double b);
/// a when b < a, else b (so a tie gives b).
double MAX(double a, double b);

}  // namespace lib
