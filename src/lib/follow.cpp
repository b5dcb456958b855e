/*
 * Moves an object along the points of another one, a little on each frame. followPath ties the two
 * together, resetPath works out the step size and the starting position, and followFrame slides
 * the view from currentPath to destPath until it arrives. pathReached then moves both one step on
 * and hands an end of the run to endMet, which stops, restarts or turns the follower. The run's
 * state lies in FollowerState, while the step size, limit and description lie on the followed
 * path's points, so resetPath must run before the first frame.
 */
#include "lib/follow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lib/helper.hpp"
#include "lib/numbers.hpp"
#include "platform/time/app_event.hpp"

namespace lib {
namespace {

// Adding 0.01 a hundred times gives slightly more than 1, so the limit sits a little above it: the
// position near 1 still counts as on the curve, and 1.01 is past the end.
constexpr double kCurveStep = 0.01;
constexpr double kCurveEnd = 1.001;

// The shorter list decides, so that one index is valid in both.
std::size_t pointCount(const PathPoints& p) {
  return std::min(p.xPoints().size(), p.yPoints().size());
}

/// The point of a position, in the follower's layer: the followed object's view position plus
/// the curve at t, or plus point p (1-based, kept within the list).
std::optional<platform::Vec2> pointAt(const LevelObject& path, double position) {
  auto* view = path.view.get();
  if (!view || !path.points) {
    return std::nullopt;
  }
  const auto& p = *path.points;
  if (p.isBezier && p.curve) {
    return p.curve(position) + platform::Vec2{view->x(), view->y()};
  }
  // An empty list has to leave here, as the clamp below needs a range of at least 1 to n. With 4
  // points, position 0 gives the first point and position 5 the last.
  const std::size_t n = pointCount(p);
  if (n == 0) {
    return std::nullopt;
  }
  const auto index = static_cast<std::size_t>(std::clamp(std::lround(position), 1L, long(n))) - 1;
  return platform::Vec2{view->x() + p.xPoints()[index], view->y() + p.yPoints()[index]};
}

// Negating the present scale means that a second turn undoes the first; resetPath puts back the
// recorded scales.
void flip(LevelObject& follower, const PathParams& params) {
  auto* view = follower.view.get();
  if (!view) {
    return;
  }
  if (params.xFlip) {
    view->setXScale(-view->xScale());
  }
  if (params.yFlip) {
    view->setYScale(-view->yScale());
  }
}

/// An end of the run: go on (again from the start, or back the way it came) or stop.
void endMet(LevelObject& follower, FollowerState& s, const PathPoints& p, bool atStart) {
  auto& params = s.pathParams;
  // Position 0 is the stopped state that followFrame tests for. With repeats at 2 the path is run
  // three times; with rebound each turn uses up one repeat, so 1 means there and back.
  if (params.repeats == 0) {
    s.currentPath = 0;
    return;
  }
  if (params.repeats > 0) {
    --params.repeats;  // a negative count repeats for ever, and stays negative
  }
  const double inc = p.inc;
  const double backStart = p.isBezier ? p.maxPoints : double(pointCount(p));
  // For 4 points maxPoints is 3, so turning at the far end gives current 4 and dest 3, and turning
  // at the start gives 1 and 2. Without rebound the follower jumps to the other end and runs the
  // same way again.
  if (params.rebound) {
    params.direction = -params.direction;
    s.currentPath = atStart ? inc : p.maxPoints + inc;
    s.destPath = atStart ? 2 * inc : s.currentPath - inc;
    flip(follower, params);
  } else {
    s.currentPath = atStart ? backStart : inc;
    s.destPath = atStart ? s.currentPath - inc : 2 * inc;
  }
}

void announceEnd(LevelObject& follower, const FollowerState& s) {
  if (!s.events) {
    return;
  }
  s.events->dispatch(
      {s.endedEvent, {{"name", s.endedEvent}}, PathEnded{follower.weak_from_this().lock()}});
}

}  // namespace

void pathReached(LevelObject& follower) {
  auto* s = follower.follower.get();
  auto path = s ? s->fpath.lock() : nullptr;
  if (!path || !path->points) {
    return;
  }
  const auto& p = *path->points;
  auto& params = s->pathParams;
  // Both positions move together, so the old destination becomes the new origin: 2 to 3 is
  // followed by 3 to 4, or by 1 to 2 when direction is -1.
  s->currentPath += params.direction * p.inc;
  s->destPath = s->currentPath + params.direction * p.inc;
  params.elapsed = 0;
  bool ended = false;
  // The call from resetPath comes while firstTime is still true. Its opening position, 1 going
  // forward or n going back, would otherwise pass for an end.
  if (!params.firstTime) {
    if (s->currentPath <= p.inc) {
      ended = true;
      endMet(follower, *s, p, true);
    } else if (s->currentPath > p.maxPoints) {
      ended = true;
      endMet(follower, *s, p, false);
    }
  }
  // This follows endMet so that the angle belongs to the segment about to be walked; a stopped
  // follower, at 0, keeps its rotation.
  auto* view = follower.view.get();
  if (view && params.rotate && s->currentPath > 0 && s->currentPath <= p.maxPoints) {
    auto to = pointAt(*path, s->destPath), from = pointAt(*path, s->currentPath);
    if (to && from) {
      view->setRotation(findAngle({to->x, to->y}, {from->x, from->y}));
    }
  }
  // Announced last, when the state already describes the next run or the stop. Turns and restarts
  // are announced as well as the final stop.
  if (ended) {
    announceEnd(follower, *s);
  }
}

void resetPath(LevelObject& follower) {
  auto* s = follower.follower.get();
  auto path = s ? s->fpath.lock() : nullptr;
  if (!path || !path->points || !path->points->params) {
    return;
  }
  auto& p = *path->points;
  const auto& d = *p.params;
  const std::size_t n = pointCount(p);
  PathParams params;
  params.delay = d.delay.value_or(1);
  params.repeats = d.repeats;
  params.direction = d.direction;
  params.rotate = d.rotate, params.rebound = d.rebound;
  params.xFlip = d.xFlip, params.yFlip = d.yFlip;
  // This is the time of one step: a delay of 1 with 4 points gives 0.2 seconds. On a curve it is
  // the time of a single 0.01 step.
  params.interval = params.delay / double(n + 1);
  s->pathParams = params;
  if (auto* view = follower.view.get(); view && d.xScale && d.yScale) {
    view->setScale(*d.xScale, *d.yScale);
  }
  p.inc = p.isBezier ? kCurveStep : 1;
  // The last segment of a path starts at point n - 1, so a larger current position has passed the
  // end.
  p.maxPoints = p.isBezier ? kCurveEnd : double(n) - 1;
  if (!p.isBezier && n < 2) {  // no step to make
    s->currentPath = 0;
    return;
  }
  // One step outside the run, because pathReached steps before anything else: with 4 points, 0
  // becomes 1 to 2 going forward, and 5 becomes 4 to 3 going back.
  s->currentPath = params.direction == 1 ? 0 : (p.isBezier ? p.maxPoints + p.inc : double(n) + 1);
  pathReached(follower);
}

void followFrame(LevelObject& follower, double timeMs) {
  auto* s = follower.follower.get();
  auto path = s ? s->fpath.lock() : nullptr;
  auto* view = follower.view.get();
  if (!path || !view || !path->view) {
    return;  // a deleted path is no longer followed
  }
  auto& params = s->pathParams;
  const double now = timeMs / 1000;
  // The clock is kept up to date while standing, so that the time stood still is not added to
  // elapsed on resuming.
  if (s->currentPath == 0 || params.paused) {
    params.time = now;
    return;
  }
  if (params.firstTime) {
    params.time = now;
    params.firstTime = false;
  }
  // Worked out anew on each frame from the path's view position, so a path that moves carries its
  // follower along.
  const auto from = pointAt(*path, s->currentPath), to = pointAt(*path, s->destPath);
  if (!from || !to) {
    return;
  }
  // A delay of 0 also makes the interval 0; taking 1 avoids the division and covers a whole step
  // on each frame.
  const double f = params.delay == 0 ? 1 : std::min(1.0, params.elapsed / params.interval);
  view->setPosition(from->x + (to->x - from->x) * f, from->y + (to->y - from->y) * f);
  // At most one step is finished per frame, however short the interval. Two equal points count as
  // reached at once.
  if (std::abs(view->x() - to->x) < 0.001 && std::abs(view->y() - to->y) < 0.001) {
    pathReached(follower);
  }
  params.elapsed += now - params.time;
  params.time = now;
}

void followPath(VX_Helper& helper, const LevelObjectPtr& follower, const LevelObjectPtr& path,
                const std::shared_ptr<PathFollowDescription>& description) {
  if (!follower || !follower->canFollow || !path || !path->points || !description) {
    return;
  }
  auto* view = follower->view.get();
  if (!view) {
    return;
  }
  if (!follower->follower) {
    follower->follower = std::make_shared<FollowerState>();
  }
  auto& s = *follower->follower;
  s.fpath = path;
  s.events = &helper.services().events;
  s.endedEvent = helper.nPathEnded;
  // Recorded before resetPath, which sets the view to these scales.
  description->xScale = view->xScale();
  description->yScale = view->yScale();
  // A path holds one description, so the latest followPath on it decides what resetPath reads for
  // its followers.
  path->points->params = description;
  resetPath(*follower);
  if (helper.debug) {
    std::printf("%s will follow path %s\n", follower->name.c_str(), path->name.c_str());
  }
  // A weak pointer keeps the frame listener from holding the follower alive.
  std::weak_ptr<LevelObject> weak = follower;
  follower->listenFrames(helper.services().frames, [weak](const platform::FrameEvent& e) {
    if (auto f = weak.lock()) {
      followFrame(*f, e.timeMs);
    }
  });
  // The id exists only once listenFrames has run; cleanUp uses this record to remove the listener.
  helper.listeners[follower->name] = {"enterFrame", follower->frameListenerId()};
}

}  // namespace lib
