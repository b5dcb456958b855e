// The camera's movements: by an offset, to a point, tracking a focus, and sliding.
#include <cmath>
#include <cstdio>
#include <utility>

#include "lib/helper.hpp"
#include "lib/level.hpp"
#include "lib/parallax.hpp"
#include "lib/runtime.hpp"

namespace lib {

// A camera object's own position takes precedence over its view; with neither there is nothing to
// follow.
std::optional<platform::Vec2> CameraFocus::position() const {
  if (object && object->cameraPosition) {
    return object->cameraPosition;
  }
  if (auto* v = view.get()) {
    return platform::Vec2{v->x(), v->y()};
  }
  return std::nullopt;
}

// Writes both places that position() may read, so the view does not drift from the camera object's
// position.
void CameraFocus::setX(double x) {
  if (object && object->cameraPosition) {
    object->cameraPosition->x = x;
  }
  if (auto* v = view.get()) {
    v->setX(x);
  }
}

void CameraFocus::setY(double y) {
  if (object && object->cameraPosition) {
    object->cameraPosition->y = y;
  }
  if (auto* v = view.get()) {
    v->setY(y);
  }
}

ParallaxCamera::~ParallaxCamera() {
  endSlide();
  endTracking();
}

VX_Helper& ParallaxCamera::helper() const { return level_->runtime().instance(); }

Services& ParallaxCamera::services() const { return level_->runtime().services(); }

// A step that would cross a bound is refused whole on that axis, not shortened: at x 95 with xMax
// 100, a dx of 10 becomes 0 and the camera stays at 95. Only the bound in the direction of
// movement is tested, so a camera already outside can still move back.
void ParallaxCamera::boundTest(double& dx, double& dy) {
  if (!cameraBounds || (dx == 0 && dy == 0)) {
    return;
  }
  const auto& b = *cameraBounds;
  const bool refuseX =
      (dx < 0 && cameraPos.x + dx < b.xMin) || (dx > 0 && cameraPos.x + dx > b.xMax);
  const bool refuseY =
      (dy < 0 && cameraPos.y + dy < b.yMin) || (dy > 0 && cameraPos.y + dy > b.yMax);
  if (refuseX) {
    dx = 0;
  }
  if (refuseY) {
    dy = 0;
  }
  if (!isTracking || !cameraFocus) {
    return;
  }
  // A refused axis also puts the focus back where tracking last saw it.
  if (refuseX && cameraFocus->tx) {
    cameraFocus->setX(*cameraFocus->tx);
  }
  if (refuseY && cameraFocus->ty) {
    cameraFocus->setY(*cameraFocus->ty);
  }
}

// Takes the offset before damping. With dx 10, damping 0.5 and a layer speed of 2, the camera
// gains 5 and the layer shifts by -10.
void ParallaxCamera::move(double dx, double dy) {
  boundTest(dx, dy);
  if (dx == 0 && dy == 0) {
    return;
  }
  const double damping = level_->parallaxDamping.value_or(1);
  cameraPos.x += dx * damping;
  cameraPos.y += dy * damping;
  const bool infinite = level_->parallaxInfinite.value_or(false);
  // The list is copied because a wrap event sent during the loop can run handlers that change the
  // level's layers; the copy also keeps each layer alive until its turn is over.
  for (const auto& layer : std::vector(level_->layers)) {
    const auto speed = layer->speed.value_or(platform::Vec2{});
    if (speed.x == 0 && speed.y == 0) {
      continue;
    }
    const double mx = dx * speed.x * damping, my = dy * speed.y * damping;
    if (infinite) {
      // A copy, so that culling one object does not make the next one miss the move.
      for (const auto& object : LevelObjects(layer->objects)) {
        if (!object->hasPlace()) {
          continue;
        }
        if (auto* v = object->view.get()) {
          v->translate(-mx, -my);
        }
        limitsHelper(helper(), *level_, *layer, object, mx, my);
      }
    } else {
      // Offsets add up from the group position that computePages recorded; the objects keep their
      // own coordinates inside the group.
      auto offset = layer->offset.value_or(platform::Vec2{});
      offset = {offset.x - mx, offset.y - my};
      layer->offset = offset;
      if (auto* g = layer->view.get()) {
        g->setPosition(offset.x, offset.y);
      }
    }
  }
}

// The target is passed on as an offset, so bounds and damping apply here too.
void ParallaxCamera::moveCamera(double x, double y) { move(x - cameraPos.x, y - cameraPos.y); }

platform::Vec2 ParallaxCamera::getCameraPos() const {
  return {std::round(cameraPos.x), std::round(cameraPos.y)};
}

void ParallaxCamera::track() {
  if (!cameraFocus) {
    return;
  }
  auto at = cameraFocus->position();
  if (!at || !cameraFocus->tx || !cameraFocus->ty) {
    return;  // a focus set while tracking
  }
  // Only the focus's change since the last step counts: from 100 to 112 gives a dx of 12. An axis
  // switched off passes 0.
  move(trackX ? at->x - *cameraFocus->tx : 0, trackY ? at->y - *cameraFocus->ty : 0);
  // Handlers of a wrap event sent by move can clear the focus, so it is tested again.
  if (!cameraFocus) {
    return;
  }
  // The position is read afresh because move may have put the focus back at a bound or shifted its
  // view along with a layer. Storing the earlier reading would make the next step take that shift
  // for a movement of the focus.
  at = cameraFocus->position();
  if (!at) {
    return;
  }
  cameraFocus->tx = at->x;
  cameraFocus->ty = at->y;
}

// Tracking under way is ended first, so starting twice leaves one listener. A start that fails for
// want of a focus therefore also leaves tracking off.
bool ParallaxCamera::trackEnabled(bool on) {
  if (isTracking) {
    endTracking();
  }
  if (!on) {
    return true;
  }
  const auto at = cameraFocus ? cameraFocus->position() : std::nullopt;
  if (!at) {
    std::printf("Cannot start tracking - Please assign an object first\n");
    return false;
  }
  // The start position becomes the reference, so the camera does not jump to the focus but follows
  // its later movements.
  cameraFocus->tx = at->x;
  cameraFocus->ty = at->y;
  isTracking = true;
  // The listener must not keep the camera alive. The level has to hold this camera through
  // setCamera before tracking starts, or the weak pointer is empty and each frame does nothing.
  std::weak_ptr<ParallaxCamera> weak = level_->cameraShared();
  tracker_ = services().frames.add([weak](const platform::FrameEvent&) {
    if (auto camera = weak.lock()) {
      camera->track();
    }
  });
  helper().listeners["@tracking"] = {"enterFrame", tracker_};
  return true;
}

void ParallaxCamera::endTracking() {
  isTracking = false;
  if (!tracker_) {
    return;
  }
  services().frames.remove(tracker_);
  auto& listeners = helper().listeners;
  // The record is erased only if it still names this tracker; another tracker's entry under the
  // same key stays.
  if (auto it = listeners.find("@tracking"); it != listeners.end() && it->second.id == tracker_) {
    listeners.erase(it);
  }
  tracker_ = {};
}

// An omitted axis flag means true, not its former value. A focus given without tx and ty is not
// followed until trackEnabled(true) records them.
void ParallaxCamera::setCameraFocus(CameraFocus focus, std::optional<bool> x,
                                    std::optional<bool> y) {
  cameraFocus = std::move(focus);
  trackX = x.value_or(true);
  trackY = y.value_or(true);
}

void ParallaxCamera::setCameraBounds(std::optional<double> xMin, std::optional<double> yMin,
                                     std::optional<double> xMax, std::optional<double> yMax) {
  cameraBounds.reset();
  if (xMin && yMin && xMax && yMax) {
    cameraBounds = CameraBounds{*xMin, *yMin, *xMax, *yMax};
  }
}

void ParallaxCamera::endSlide() {
  if (slideTween_) {
    services().tweens.cancel(slideTween_);
  }
  if (slideUpdater_) {
    services().frames.remove(slideUpdater_);
  }
  // Emptied ids make a second call do nothing.
  slideTween_ = {};
  slideUpdater_ = {};
}

// The tween writes the shared point s and the frame listener moves the camera to it, rounded. From
// 0 to 200, a progress of 0.25 puts s at 50. A slide already under way is ended first, and the new
// one starts from wherever the camera then is.
void ParallaxCamera::slideCameraToPosition(double x, double y, std::optional<double> timeMs,
                                           platform::Easing easing,
                                           std::function<void(platform::Vec2)> onComplete) {
  endSlide();
  auto s = std::make_shared<platform::Vec2>(cameraPos);
  const platform::Vec2 from = *s;
  std::weak_ptr<ParallaxCamera> weak = level_->cameraShared();
  // Registered before the options are filled, since the completion handler copies this id when it
  // is created.
  slideUpdater_ = services().frames.add([weak, s](const platform::FrameEvent&) {
    if (auto camera = weak.lock()) {
      camera->moveCamera(std::round(s->x), std::round(s->y));
    }
  });
  platform::TweenOptions options;
  options.timeMs = timeMs.value_or(1000);
  options.easing = easing;
  options.onComplete = [weak, s, onComplete = std::move(onComplete), updater = slideUpdater_] {
    // The updater would next run after the tween's end, so the last step is taken here: the
    // slide ends where it was sent, and onComplete finds the camera there.
    if (auto camera = weak.lock()) {
      camera->moveCamera(std::round(s->x), std::round(s->y));
    }
    // The camera is not held during this call, so onComplete may remove it; that is why the weak
    // pointer is locked again below.
    if (onComplete) {
      onComplete(*s);
    }
    // A completion ends its own slide's updater, not that of a slide onComplete began.
    if (auto camera = weak.lock()) {
      camera->services().frames.remove(updater);
      if (camera->slideUpdater_ == updater) {
        camera->slideUpdater_ = {};
      }
    }
  };
  slideTween_ = services().tweens.value(
      0, 1,
      [s, from, x, y](double p) {
        *s = {from.x + (x - from.x) * p, from.y + (y - from.y) * p};
      },
      options);
}

}  // namespace lib
