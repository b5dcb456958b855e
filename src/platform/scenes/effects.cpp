#include "platform/scenes/effects.hpp"

#include <algorithm>

#include "platform/time/tweens.hpp"

namespace platform::effects {

namespace {

// A view is never scaled to nothing, so that it can still be mapped back to content units.
constexpr double kLeastScale = 0.001;

void zoom(Group& view, double scale, const ContentMetrics& m) {
  scale = std::max(kLeastScale, scale);
  view.setScale(scale, scale);
  // Scaled about the centre of the screen, not the view's origin.
  view.setPosition(m.centerX() * (1 - scale), m.centerY() * (1 - scale));
}

/// How far the view has gone from rest: 0 at rest, 1 fully away.
double away(Role role, double p, bool halves) {
  double local = p;
  if (halves) {
    local = role == Role::Leaving ? p * 2 : (p - 0.5) * 2;
  }
  const double e = ease(Easing::InOutQuad, std::clamp(local, 0.0, 1.0));
  return role == Role::Leaving ? e : 1 - e;
}

void slide(Group& view, Effect effect, Role role, double a, bool pair, const ContentMetrics& m) {
  const double w = m.contentWidth;
  const double h = m.contentHeight;
  const bool coming = role == Role::Coming;
  switch (effect) {
    case Effect::SlideDown:
      view.setPosition(0, coming ? -h * a : h * a);
      break;
    case Effect::SlideUp:
      view.setPosition(0, coming ? h * a : -h * a);
      break;
    case Effect::SlideRight:
      view.setPosition(coming ? -w * a : w * a, 0);
      break;
    // Over another scene the coming view slides over the one that stays; alone, an overlay
    // leaves the way it came.
    case Effect::FromLeft:
      view.setPosition(coming || !pair ? -w * a : 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void place(Group& view, Effect effect, Role role, double p, bool pair, const ContentMetrics& m) {
  const bool split = pair && (effect == Effect::Fade || effect == Effect::ZoomOutInFade);
  const double a = away(role, p, split);
  switch (effect) {
    case Effect::None:
      break;
    case Effect::Fade:
      view.setAlpha(1 - a);
      break;
    case Effect::ZoomOutInFade:
      view.setAlpha(1 - a);
      zoom(view, 1 - a, m);
      break;
    default:
      slide(view, effect, role, a, pair, m);
      break;
  }
}

void rest(Group& view) {
  view.setPosition(0, 0);
  view.setScale(1, 1);
  view.setAlpha(1);
}

}  // namespace platform::effects
