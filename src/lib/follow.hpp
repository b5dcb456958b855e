#pragma once
// Path following: an object walks a curve (by its parameter, in steps of 0.01) or a path (from
// point to point), one step per interval, and at each end stops, starts again or turns back.
// Every end is announced application-wide as "VX_PathEnded".

#include <memory>
#include <string>

#include "lib/records.hpp"
#include "platform/time/events.hpp"

namespace lib {

class VX_Helper;

/// The subject of "VX_PathEnded": the follower that met an end of its path.
struct PathEnded {
  LevelObjectPtr object;
};

struct PathParams {
  double delay = 1;
  int repeats = 0;
  int direction = 1;
  bool rotate = false, rebound = false, xFlip = false, yFlip = false;
  bool paused = false;  ///< held true by a caller, the follower stands and no time counts
  bool firstTime = true;
  double elapsed = 0, interval = 0, time = 0;  ///< seconds
};

struct FollowerState {
  std::weak_ptr<LevelObject> fpath;  ///< the followed curve or path
  PathParams pathParams;
  double currentPath = 0;  ///< 0: stopped
  double destPath = 0;
  platform::AppEvents* events = nullptr;
  std::string endedEvent;
};

/// Starts `follower` along `path` with the description, which also becomes the path's own.
/// Objects that cannot follow (no placed view) and paths without points are left alone.
void followPath(VX_Helper& helper, const LevelObjectPtr& follower, const LevelObjectPtr& path,
                const std::shared_ptr<PathFollowDescription>& description);
/// Back to the start of the run, with the description kept on the followed object.
void resetPath(LevelObject& follower);
/// One step on, handling the ends.
void pathReached(LevelObject& follower);
/// What the follower does on the frame at timeMs.
void followFrame(LevelObject& follower, double timeMs);

}  // namespace lib
