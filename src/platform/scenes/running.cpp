/*
 * Carries a scene change from beginning to end. start() stores the change, step() adds one tick
 * and places the views, and finish() puts them at rest and tells the scenes. They share the
 * optional `change`: while it is empty, step() and finish() do nothing. A timed change blocks
 * input until finish().
 */
#include "platform/scenes/composer_impl.hpp"
#include "platform/scenes/effects.hpp"
#include "platform/tick.hpp"

namespace platform {

namespace {
Group* viewOf(Scene* scene) { return scene ? scene->viewRef().get() : nullptr; }
}  // namespace

void Composer::Impl::start(Change next) {
  const bool instant = next.effect == Effect::None || next.timeMs <= 0;
  change = std::move(next);
  if (instant) {
    finish();
    return;
  }
  input->setBlocked(true);
  place(0);
}

void Composer::Impl::step() {
  if (!change) {
    return;
  }
  change->elapsedMs += kTickMs;
  // The small allowance absorbs rounding in the summed ticks, so that a sum just under timeMs
  // doesn't cost another tick.
  if (change->elapsedMs + 1e-6 >= change->timeMs) {
    finish();
  } else {
    place(change->elapsedMs / change->timeMs);
  }
}

void Composer::Impl::place(double p) {
  const ContentMetrics& m = display->metrics();
  // A Goto with no leaving scene isn't a pair: the coming view has the whole time.
  const bool pair = change->kind == Kind::Goto && !change->leaving.empty();
  if (Group* view = viewOf(find(change->leaving))) {
    effects::place(*view, change->effect, effects::Role::Leaving, p, pair, m);
  }
  if (Group* view = viewOf(find(change->coming))) {
    effects::place(*view, change->effect, effects::Role::Coming, p, pair, m);
  }
}

void Composer::Impl::finish() {
  if (!change) {
    return;
  }
  // Taken out and cleared before the scenes are called, so a change started from hide() or show()
  // isn't wiped here.
  const Change done = std::move(*change);
  change.reset();
  input->setBlocked(false);
  Scene* leaving = find(done.leaving);
  Scene* coming = find(done.coming);
  if (Group* view = viewOf(leaving)) {
    effects::rest(*view);
    view->setVisible(false);
  }
  if (Group* view = viewOf(coming)) {
    effects::rest(*view);
  }

  switch (done.kind) {
    case Kind::Goto: {
      if (leaving) {
        leaving->hide({ScenePhase::Did, {}, ""});
      }
      // Looked up again, as the pointer found above could be stale after hide().
      if (Scene* scene = find(done.coming)) {
        scene->show({ScenePhase::Did, done.params, ""});
      }
      break;
    }
    case Kind::ShowOverlay:
      if (coming) {
        coming->show({ScenePhase::Did, done.params, overlayParent});
      }
      break;
    case Kind::HideOverlay:
      if (leaving) {
        leaving->hide({ScenePhase::Did, {}, overlayParent});
        if (find(done.leaving) == leaving) {
          discard(done.leaving);
        }
      }
      break;
  }
}

}  // namespace platform
