// The base object: transform, bounds, removal and listeners.

#include "platform/display/object.hpp"

#include <algorithm>

#include "platform/display/display.hpp"
#include "platform/display/objects.hpp"

namespace platform {

// An object keeps its placement, its parent link and its listeners, and composes its transform up
// through the parents on demand, so moving a group needs no update of its contents. removeSelf
// detaches the object, marks it removed and then hands it to the display, which keeps it alive
// until the end of the tick. Construction and destruction both report to the display, so the
// display's tracking must still work when the last object goes.
DisplayObject::DisplayObject(Display& display) : display_(&display) { display.track(*this); }

DisplayObject::~DisplayObject() { display_->untrack(*this); }

void DisplayObject::setX(double x) { setPosition(x, y_); }
void DisplayObject::setY(double y) { setPosition(x_, y); }
void DisplayObject::translate(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }

// setX, setY and translate come through here and so share one notification. setRotation notifies
// as well, but setScale and setAnchor do not.
void DisplayObject::setPosition(double x, double y) {
  x_ = x, y_ = y;
  if (onTransformChanged) {
    onTransformChanged();
  }
}

void DisplayObject::setRotation(double degrees) {
  rotation_ = degrees;
  if (onTransformChanged) {
    onTransformChanged();
  }
}

void DisplayObject::setScale(double xs, double ys) { xScale_ = xs, yScale_ = ys; }

void DisplayObject::setAnchor(double ax, double ay) { anchorX_ = ax, anchorY_ = ay; }

std::optional<Vec2> DisplayObject::position() const {
  if (removed_) {
    return std::nullopt;
  }
  return Vec2{x_, y_};
}

Bounds DisplayObject::localBox() const {
  // The anchor sits at local (0, 0), so the box starts at minus the anchor's offset.
  const Vec2 o = anchorOffset();
  return {-o.x, -o.y, width() - o.x, height() - o.y};
}

Affine DisplayObject::localTransform() const {
  return Affine::place(x_, y_, rotation_, xScale_, yScale_);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  for (const Group* g = parent_; g; g = g->parent()) {
    // Multiplied from the left at each level: the object's own placement applies first, then the
    // parent's shift of its children, then the parent's placement.
    m = g->localTransform() * g->childTransform() * m;
  }
  return m;
}

Bounds DisplayObject::boundsThrough(const Affine& toFrame) const {
  return transformBounds(toFrame, localBox());
}

Bounds DisplayObject::contentBounds() const { return boundsThrough(contentTransform()); }

Vec2 DisplayObject::localToContent(Vec2 local) const { return contentTransform().apply(local); }

Vec2 DisplayObject::contentToLocal(Vec2 content) const {
  return contentTransform().inverse().apply(content);
}

std::optional<std::string> DisplayObject::field(const std::string& key) const {
  auto it = fields_.find(key);
  if (it == fields_.end()) {
    return std::nullopt;
  }
  return it->second;
}

void DisplayObject::removeSelf() {
  if (removed_) {
    return;
  }
  // Holds the parent's shared pointer, which may be the last one, so that the object survives the
  // callback in markRemoved. Without a parent there is nothing to hand over, and the object is
  // only marked.
  std::shared_ptr<DisplayObject> self;
  if (parent_) {
    self = parent_->detach(*this);
  }
  markRemoved();
  if (self) {
    display_->retire(std::move(self));
  }
}

void DisplayObject::markRemoved() {
  if (removed_) {
    return;
  }
  removed_ = true;
  listeners_.clear();
  collisionListeners_ = 0;
  onTransformChanged = nullptr;
  // The callback is moved out and the member cleared before the call, so it runs at most once.
  // removed_ is already set, so a removeSelf from inside it returns at once.
  if (auto ended = std::move(onRemoved)) {
    onRemoved = nullptr;
    ended();
  }
}

void DisplayObject::toFront() {
  if (!parent_ || removed_) {
    return;
  }
  // insert clears parent_ while it moves the object, so the group is read beforehand. Inserting
  // into the same group detaches first, which leaves no duplicate.
  Group* g = parent_;
  g->insert(ref());
}

void DisplayObject::toBack() {
  if (!parent_ || removed_) {
    return;
  }
  Group* g = parent_;
  g->insert(0, ref());
}

// Returns 0 when the object is already removed and nothing was added; addContactListener relies on
// that value.
int DisplayObject::addListener(Listener listener) {
  if (removed_) {
    return 0;
  }
  const int id = nextListenerId_++;
  listener.id = id;
  listeners_.push_back(std::move(listener));
  return id;
}

int DisplayObject::addTouchListener(TouchListener listener) {
  Listener l;
  l.touch = std::move(listener);
  return addListener(std::move(l));
}

int DisplayObject::addTapListener(TapListener listener) {
  Listener l;
  l.tap = std::move(listener);
  return addListener(std::move(l));
}

int DisplayObject::addCollisionListener(CollisionListener listener) {
  Listener l;
  l.collision = std::move(listener);
  return addContactListener(std::move(l));
}

int DisplayObject::addPreCollisionListener(PreCollisionListener listener) {
  Listener l;
  l.preCollision = std::move(listener);
  return addContactListener(std::move(l));
}

int DisplayObject::addContactListener(Listener listener) {
  const int id = addListener(std::move(listener));
  // Adds 1 only when the listener was really stored, which keeps the count equal to the contact
  // listeners in the list.
  collisionListeners_ += id != 0;
  return id;
}

void DisplayObject::removeListener(int id) {
  // Counted before the erase, while the listener can still be inspected. An unknown id subtracts 0
  // and erases nothing.
  collisionListeners_ -=
      static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) {
        return l.id == id && (l.collision || l.preCollision);
      }));
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool DisplayObject::hasTouchListeners() const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [](const Listener& l) { return static_cast<bool>(l.touch); });
}

bool DisplayObject::hasTapListeners() const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [](const Listener& l) { return static_cast<bool>(l.tap); });
}

}  // namespace platform
