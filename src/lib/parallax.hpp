#pragma once
// The parallax camera of a level. Moving the camera shifts every layer against the movement in
// proportion to the layer's speed. A finite level keeps the camera within its canvas and moves
// each layer as one group; an infinite one moves objects one by one and wraps those that leave
// a repeated layer ("VX_ParallaxObjectWrap") or culls them from a layer that asks for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/records.hpp"
#include "lib/services.hpp"
#include "platform/time/tweens.hpp"

namespace lib {

class Level;
class VX_Helper;

/// The subject of "VX_ParallaxObjectWrap": the layer and the object that wrapped around it.
struct ParallaxObjectWrap {
  LayerPtr object;
  LevelObjectPtr wrapObject;
};

struct CameraBounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// What the camera follows: a display object, or a camera object of the level.
struct CameraFocus {
  platform::Ref<platform::DisplayObject> view;
  LevelObjectPtr object;
  std::optional<double> tx, ty;  ///< the position at the last tracking step
  [[nodiscard]] std::optional<platform::Vec2> position() const;
  void setX(double x);
  void setY(double y);
};

/// The camera of one level. It holds no builder instance of its own: every use asks the level's
/// runtime for the current one, which a new init() may have replaced since the camera was made.
class ParallaxCamera {
 public:
  explicit ParallaxCamera(Level& level) : level_(&level) {}
  /// Ends a slide and the tracking under way.
  ~ParallaxCamera();
  ParallaxCamera(const ParallaxCamera&) = delete;
  ParallaxCamera& operator=(const ParallaxCamera&) = delete;

  platform::Vec2 cameraPos;
  std::optional<CameraFocus> cameraFocus;
  bool isTracking = false;
  std::optional<CameraBounds> cameraBounds;
  bool trackX = true, trackY = true;

  void move(double dx, double dy);
  void moveCamera(double x, double y);
  /// The position to the nearest whole numbers (halves away from zero).
  [[nodiscard]] platform::Vec2 getCameraPos() const;
  /// Starts or stops tracking the focus; false when asked to start without one.
  bool trackEnabled(bool on);
  void setCameraFocus(CameraFocus focus, std::optional<bool> trackX = {},
                      std::optional<bool> trackY = {});
  void slideCameraToPosition(double x, double y, std::optional<double> timeMs = {},
                             platform::Easing easing = platform::Easing::Linear,
                             std::function<void(platform::Vec2)> onComplete = {});
  /// Sets the bounds, or clears them when any of the four is absent.
  void setCameraBounds(std::optional<double> xMin, std::optional<double> yMin,
                       std::optional<double> xMax, std::optional<double> yMax);
  /// Ends a slide under way; the level's removal does this.
  void endSlide();
  /// Ends the tracking under way, as the camera's end does.
  void endTracking();
  /// One step of tracking; the per-frame listener recorded under "@tracking" calls it.
  void track();

 private:
  void boundTest(double& dx, double& dy);
  [[nodiscard]] VX_Helper& helper() const;
  [[nodiscard]] Services& services() const;
  Level* level_;
  /// The focus tracker's own id: the record under "@tracking" went with the instance that held
  /// it when init() replaced that instance, and the tracker must still be ended.
  platform::ListenerId tracker_;
  platform::TweenId slideTween_;
  platform::ListenerId slideUpdater_;
};

/// Layer pages, from the positions of the layer's objects in screens.
void computePages(VX_Helper& helper, Layer& layer);
/// Wraps or culls one object of an infinite level after a movement of mx, my.
void limitsHelper(VX_Helper& helper, Level& level, Layer& layer, const LevelObjectPtr& object,
                  double mx, double my);

}  // namespace lib
