#pragma once
// The scene graph's base object. Every visible thing (group, image, sprite, shape, text) is a
// DisplayObject owned by its parent group; the game refers to one through a Ref, which reports
// the object as gone from the moment it is removed. Removal is an event, not a destruction: the
// object is detached at once, its body and listeners stop at once, and the memory is freed at
// the end of the tick, so removing anything during a dispatch is safe.

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/transform.hpp"

namespace platform {

class Group;
class Display;
class Body;
struct TouchEvent;
struct TapEvent;
struct SpriteEvent;
struct CollisionEvent;
struct PreCollisionEvent;

/// A weak, typed reference to a display object. get() is null once the object was removed, so a
/// stale reference is always detected and never dangles. Dereferencing one that is null is the
/// caller's error, which a debug build stops at.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::shared_ptr<T> p) : ptr_(p) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}  // NOLINT(google-explicit-constructor)

  /// The object, or null when it was never made or has been removed.
  [[nodiscard]] T* get() const {
    auto p = ptr_.lock();
    return p && !p->isRemoved() ? p.get() : nullptr;
  }
  [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
  /// Only for a reference known to be alive; check with get() otherwise.
  T* operator->() const { return alive(); }
  T& operator*() const { return *alive(); }
  [[nodiscard]] const std::weak_ptr<T>& weak() const { return ptr_; }
  [[nodiscard]] std::shared_ptr<T> lock() const { return ptr_.lock(); }
  template <class U>
  [[nodiscard]] bool sameAs(const Ref<U>& o) const {
    return !ptr_.owner_before(o.weak()) && !o.weak().owner_before(ptr_);
  }

 private:
  T* alive() const {
    T* p = get();
    assert(p != nullptr && "a Ref dereferenced after its object was removed, or never made");
    return p;
  }

  std::weak_ptr<T> ptr_;
};

template <class To, class From>
Ref<To> refCast(const Ref<From>& from) {
  return Ref<To>(std::dynamic_pointer_cast<To>(from.lock()));
}

enum class BlendMode { Normal, Add, Multiply, Screen };

/// The listener of a touch; a result of true marks the touch as handled, so it goes no further.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;
using SpriteListener = std::function<void(const SpriteEvent&)>;
using CollisionListener = std::function<void(const CollisionEvent&)>;
using PreCollisionListener = std::function<void(PreCollisionEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(Display& display);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Position of the anchor point in the parent's coordinates.
  [[nodiscard]] double x() const { return x_; }
  [[nodiscard]] double y() const { return y_; }
  void setX(double x);
  void setY(double y);
  void setPosition(double x, double y);
  void translate(double dx, double dy);
  /// Position, or nothing once removed: a removed object that is still referred to has none.
  [[nodiscard]] std::optional<Vec2> position() const;

  [[nodiscard]] double rotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(double degrees);
  [[nodiscard]] double xScale() const { return xScale_; }
  [[nodiscard]] double yScale() const { return yScale_; }
  void setScale(double xs, double ys);
  void setXScale(double xs) { setScale(xs, yScale_); }
  void setYScale(double ys) { setScale(xScale_, ys); }

  /// The anchor, 0 to 1 across the object's own box; 0.5, 0.5 is the centre.
  [[nodiscard]] double anchorX() const { return anchorX_; }
  [[nodiscard]] double anchorY() const { return anchorY_; }
  void setAnchor(double ax, double ay);

  [[nodiscard]] double alpha() const { return alpha_; }
  void setAlpha(double a) { alpha_ = a; }
  [[nodiscard]] bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  /// A hidden or fully transparent object still takes touches when this is set.
  [[nodiscard]] bool isHitTestable() const { return hitTestable_; }
  void setHitTestable(bool h) { hitTestable_ = h; }
  [[nodiscard]] BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode b) { blend_ = b; }

  /// Size of the object's own box before scaling (a group's is that of its children, unless set).
  [[nodiscard]] virtual double width() const { return 0; }
  [[nodiscard]] virtual double height() const { return 0; }
  /// Bounds on the screen, in content coordinates, through every parent's transform.
  [[nodiscard]] Bounds contentBounds() const;
  [[nodiscard]] Vec2 localToContent(Vec2 local) const;
  [[nodiscard]] Vec2 contentToLocal(Vec2 content) const;

  /// Fields of the game's own. The name and the class are the two that everything reads.
  std::string name;
  std::string className;
  [[nodiscard]] bool is(std::string_view cls) const { return className == cls; }
  void setField(const std::string& key, std::string value) { fields_[key] = std::move(value); }
  [[nodiscard]] std::optional<std::string> field(const std::string& key) const;
  [[nodiscard]] const std::map<std::string, std::string>& fields() const { return fields_; }

  [[nodiscard]] Group* parent() const { return parent_; }
  /// Detaches the object from its parent and ends its body and listeners. Removing an object
  /// that is already removed does nothing.
  void removeSelf();
  [[nodiscard]] bool isRemoved() const { return removed_; }
  void toFront();
  void toBack();

  /// Listeners live as long as the object; the returned id removes one earlier.
  int addTouchListener(TouchListener listener);
  int addTapListener(TapListener listener);
  void removeListener(int id);
  [[nodiscard]] bool hasTouchListeners() const;
  [[nodiscard]] bool hasTapListeners() const;
  /// Collision listeners of the object, not of one body: they hear the body that the object has
  /// when a contact happens, one given to it after them too, after that body's own listeners.
  int addCollisionListener(CollisionListener listener);
  int addPreCollisionListener(PreCollisionListener listener);
  [[nodiscard]] bool hasCollisionListeners() const { return collisionListeners_ > 0; }

  /// The physics body that follows this object, if it has one (see Physics::addBody).
  [[nodiscard]] Body* body() const { return body_; }

  [[nodiscard]] Display& display() const { return *display_; }
  template <class T = DisplayObject>
  [[nodiscard]] Ref<T> ref() {
    return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

  // Used by the renderer, the input dispatcher and physics.
  struct Listener {
    int id = 0;
    TouchListener touch;
    TapListener tap;
    SpriteListener sprite;  ///< only a sprite's
    CollisionListener collision;
    PreCollisionListener preCollision;
  };
  [[nodiscard]] const std::vector<Listener>& listeners() const { return listeners_; }
  /// The local box before the anchor offset: x from 0 to width(), y from 0 to height().
  [[nodiscard]] Vec2 anchorOffset() const { return {anchorX_ * width(), anchorY_ * height()}; }
  void attachBody(Body* body) { body_ = body; }
  void setParent(Group* parent) { parent_ = parent; }
  virtual void markRemoved();
  /// Called when position or rotation changes from outside physics, so a body can follow.
  std::function<void()> onTransformChanged;
  /// Called once when the object (or a group holding it) is removed, so a body can end.
  std::function<void()> onRemoved;
  /// The object's own box, in its own coordinates (the anchor point at the origin).
  [[nodiscard]] virtual Bounds localBox() const;
  /// From the object's own coordinates to its parent's (position, rotation, scale).
  [[nodiscard]] Affine localTransform() const;
  /// From the object's own coordinates to the content area's, through every parent.
  [[nodiscard]] Affine contentTransform() const;
  /// The bounds of the object in the frame that `toFrame` maps its own coordinates to.
  [[nodiscard]] virtual Bounds boundsThrough(const Affine& toFrame) const;

 protected:
  /// Adds a listener under the next id and returns it; 0 once the object is removed.
  int addListener(Listener listener);

 private:
  /// addListener for a collision or pre-collision listener, which the count of them follows.
  int addContactListener(Listener listener);

  Display* display_;
  Group* parent_ = nullptr;
  double x_ = 0, y_ = 0, rotation_ = 0, xScale_ = 1, yScale_ = 1;
  double anchorX_ = 0.5, anchorY_ = 0.5, alpha_ = 1;
  bool visible_ = true, hitTestable_ = false, removed_ = false;
  BlendMode blend_ = BlendMode::Normal;
  std::map<std::string, std::string> fields_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  int collisionListeners_ = 0;  ///< of both kinds, so that a contact finds none at once
  Body* body_ = nullptr;
};

/// An object that draws a filled outline: rectangles, circles, polygons, lines and text.
class Shape : public DisplayObject {
 public:
  using DisplayObject::DisplayObject;
  void setFill(Paint paint) { fill_ = std::move(paint); }
  [[nodiscard]] const Paint& fill() const { return fill_; }
  void setStrokeColor(Color c) { stroke_ = c; }
  [[nodiscard]] Color strokeColor() const { return stroke_; }
  void setStrokeWidth(double w) { strokeWidth_ = w; }
  [[nodiscard]] double strokeWidth() const { return strokeWidth_; }

 private:
  Paint fill_ = Color{};
  Color stroke_{1, 1, 1, 1};
  double strokeWidth_ = 0;
};

}  // namespace platform
