/*
 * Turns a tween's linear progress into eased progress: ease clamps it to 0..1 and picks the curve,
 * and the result is what a tween applies to its values.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/time/tweens.hpp"

namespace platform {

namespace {

double outElastic(double p) {
  if (p <= 0) {
    return 0;
  }
  // The formula alone would end near 1.0005, since 2^-10 of the swing is left at p = 1.
  if (p >= 1) {
    return 1;
  }
  constexpr double kPeriod = 0.3;
  return std::pow(2.0, -10 * p) * std::sin((p - kPeriod / 4) * (2 * std::numbers::pi) / kPeriod) +
         1;
}

double outBounce(double p) {
  constexpr double kScale = 7.5625;
  constexpr double kSpan = 2.75;
  if (p < 1 / kSpan) {
    return kScale * p * p;
  }
  if (p < 2 / kSpan) {
    // Shifted so that the arcs meet at 1: p = 2 / 2.75 gives 0.25 + 0.75.
    p -= 1.5 / kSpan;
    return kScale * p * p + 0.75;
  }
  if (p < 2.5 / kSpan) {
    p -= 2.25 / kSpan;
    return kScale * p * p + 0.9375;
  }
  p -= 2.625 / kSpan;
  return kScale * p * p + 0.984375;
}

double inOutQuad(double p) { return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p); }

}  // namespace

double ease(Easing easing, double p) {
  p = std::clamp(p, 0.0, 1.0);
  switch (easing) {
    case Easing::Linear:
      return p;
    case Easing::OutElastic:
      return outElastic(p);
    case Easing::OutBounce:
      return outBounce(p);
    case Easing::InOutQuad:
      return inOutQuad(p);
  }
  return p;
}

}  // namespace platform
