// Groups: ordered children, moving objects between groups, and the size of what they hold.

#include <algorithm>

#include "platform/display/display.hpp"
#include "platform/display/objects.hpp"

namespace platform {

namespace {

// A group holds its children by shared pointer, and insert and detach keep each child's parent
// link in step with that list. Bounds are worked out from the children on each call, down through
// nested groups, and a set content size replaces only the measured width and height. With
// anchorChildren_ on, childTransform shifts the children so that the group's anchor falls on its
// origin.
bool isAncestorOf(const DisplayObject& candidate, const Group* group) {
  for (const Group* g = group; g; g = g->parent()) {
    if (g == &candidate) {
      return true;
    }
  }
  return false;
}

}  // namespace

void Group::insert(const Ref<DisplayObject>& object) { insert(children_.size(), object); }

// Nothing happens for an empty Ref, when either side is removed, or when the object is this group
// or one of its ancestors, which would close a loop of parents. The local shared pointer keeps the
// object alive between the two groups.
void Group::insert(std::size_t index, const Ref<DisplayObject>& object) {
  std::shared_ptr<DisplayObject> p = object.lock();
  if (!p || p->isRemoved() || isRemoved() || isAncestorOf(*p, this)) {
    return;
  }
  if (Group* old = p->parent()) {
    old->detach(*p);
  }
  // Clamped after the detach, since a move within one group shortens the list: with three
  // children, moving the first to index 3 puts it at 2, the end.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), p);
  p->setParent(this);
}

Ref<DisplayObject> Group::child(std::size_t index) const {
  if (index >= children_.size()) {
    return {};
  }
  return {children_[index]};
}

std::shared_ptr<DisplayObject> Group::detach(DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) {
    return nullptr;
  }
  // Taken out before the erase, so the child is still alive when its parent link is cleared.
  std::shared_ptr<DisplayObject> out = std::move(*it);
  children_.erase(it);
  child.setParent(nullptr);
  return out;
}

void Group::markRemoved() {
  if (isRemoved()) {
    return;
  }
  DisplayObject::markRemoved();
  for (const auto& c : children_) {
    c->markRemoved();
  }
}

void Group::setContentSize(double w, double h) { contentSize_ = Vec2{w, h}; }

double Group::width() const { return contentSize_ ? contentSize_->x : childBounds().width(); }

double Group::height() const { return contentSize_ ? contentSize_->y : childBounds().height(); }

Bounds Group::childBounds() const {
  // Starts empty rather than as a zero box, which would pull the origin into the union.
  std::optional<Bounds> out;
  for (const auto& c : children_) {
    const Bounds b = c->boundsThrough(c->localTransform());
    out = out ? unite(*out, b) : b;
  }
  return out.value_or(Bounds{});
}

Affine Group::childTransform() const {
  if (!anchorChildren_) {
    return {};
  }
  const Bounds b = childBounds();
  const double w = contentSize_ ? contentSize_->x : b.width();
  const double h = contentSize_ ? contentSize_->y : b.height();
  // Children spanning x 10 to 110 with anchorX 0.5 shift by -(10 + 50), so they span -50 to 50.
  return Affine::translation(-(b.xMin + anchorX() * w), -(b.yMin + anchorY() * h));
}

Bounds Group::localBox() const {
  if (children_.empty() || contentSize_) {
    return DisplayObject::localBox();
  }
  return transformBounds(childTransform(), childBounds());
}

Bounds Group::boundsThrough(const Affine& toFrame) const {
  if (children_.empty()) {
    return transformBounds(toFrame, DisplayObject::localBox());
  }
  // Each child is measured directly in the target frame, which gives a tighter box under rotation
  // than turning the group's own box would.
  const Affine inner = toFrame * childTransform();
  std::optional<Bounds> out;
  for (const auto& c : children_) {
    const Bounds b = c->boundsThrough(inner * c->localTransform());
    out = out ? unite(*out, b) : b;
  }
  return *out;
}

}  // namespace platform
