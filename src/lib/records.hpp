#pragma once
// What a loaded level is made of. A Level holds its Layers in order and by name; a Layer holds
// the group its objects are drawn in and its LevelObjects in creation order. LevelObjects are
// shared: the lists that queries hand out hold the same objects, and one taken out of its layer
// stays a valid record for whoever still holds it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/kinds/kind_descriptions.hpp"
#include "platform/display/objects.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/events.hpp"

namespace lib {

/// State that an object kind keeps beside the common fields (a button's states).
struct KindState {
  virtual ~KindState() = default;
};

/// The points of a curve, path or polygon, relative to its view, which a follower walks; and
/// what the followers of this object write on it.
struct PathPoints {
  /// The description's own point record, made relative to the view: the same lists, not copies.
  std::shared_ptr<PointDescription> pointProps;
  [[nodiscard]] std::vector<double>& xPoints() const { return pointProps->xPoints; }
  [[nodiscard]] std::vector<double>& yPoints() const { return pointProps->yPoints; }
  bool isBezier = false;
  std::function<platform::Vec2(double)> curve;
  double x = 0, y = 0, width = 0, height = 0;
  platform::Ref<platform::Line> line;  ///< the last segment drawn
  std::shared_ptr<PathFollowDescription> params;
  double inc = 1, maxPoints = 0;
};

struct FollowerState;

class LevelObject : public std::enable_shared_from_this<LevelObject> {
 public:
  LevelObject() = default;
  /// A view that stands in no group is the object's own, and ends with it.
  ~LevelObject();
  LevelObject(const LevelObject&) = delete;
  LevelObject& operator=(const LevelObject&) = delete;

  /// Absent for a kind that draws nothing and for an asset or file that could not be found.
  /// After remove() it still refers to the removed object, which then has no position.
  platform::Ref<platform::DisplayObject> view;
  std::string name;
  std::string className;  ///< `class`
  std::string layerName;
  std::string vxType;
  std::string assetName;
  double markX = 0;
  double markY = 0;
  std::optional<double> originalRotation;
  std::shared_ptr<PathFollowDescription> followPathProps;
  std::shared_ptr<KindState> kindState;
  std::shared_ptr<PathPoints> points;  ///< curves, paths and polygons
  /// The content size a polygon sets, which its shape cannot hold without being redrawn; the
  /// parallax wrap reads it in place of the view's own.
  std::optional<platform::Vec2> contentSize;
  std::optional<platform::Vec2> cameraPosition;  ///< a camera's `x`, `y`
  platform::Joint* joint = nullptr;              ///< a joint's, kept by the physics world
  /// Placed display objects (images, rectangles, texts...) can follow a path.
  bool canFollow = false;
  /// A joint's view only holds its joint: it has no place, so no camera moves or culls it.
  [[nodiscard]] bool hasPlace() const { return vxType != "VXObjectJoint"; }
  std::shared_ptr<FollowerState> follower;

  /// `delete`: stops the object's per-frame calls, ends what its kind holds (a joint), then
  /// removes its view once. It neither takes the object out of its layer nor clears `view`.
  void remove();

  /// Per-frame calls that have this object as listener (path following).
  void listenFrames(platform::FrameEvents& frames,
                    std::function<void(const platform::FrameEvent&)> fn);
  void stopFrames();
  [[nodiscard]] bool listensFrames() const { return static_cast<bool>(frameListener_); }
  [[nodiscard]] platform::ListenerId frameListenerId() const { return frameListener_; }
  /// Run by remove() before the view goes (a joint removes its joint).
  std::function<void()> onRemove;
  /// Takes the view out of its group and holds it there, in no group and not drawn, until its
  /// caller places it: for a layer whose group was removed.
  void holdUnplaced();

 private:
  std::shared_ptr<platform::DisplayObject> unplaced_;
  platform::FrameEvents* frames_ = nullptr;
  platform::ListenerId frameListener_;
};

using LevelObjectPtr = std::shared_ptr<LevelObject>;
using LevelObjects = std::vector<LevelObjectPtr>;

/// The extent of a layer in screens, measured when it is inserted into a parallax level.
struct LayerPages {
  double right = 1, left = 0, top = 0, bottom = 0;
};

struct Layer {
  platform::Ref<platform::Group> view;
  std::string name;
  int cullingMethod = 0;  ///< 2: an infinite level removes objects that leave the layer
  LevelObjects objects;
  // Parallax only: the share of each camera movement by which the layer moves, whether its
  // objects wrap around, and what insertLayer measured.
  std::optional<platform::Vec2> speed;
  bool repeated = false;
  std::optional<LayerPages> pages;
  std::optional<platform::Vec2> offset;
};

using LayerPtr = std::shared_ptr<Layer>;

}  // namespace lib
