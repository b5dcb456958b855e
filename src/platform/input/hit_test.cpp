#include "platform/input/hit_test.hpp"

#include "platform/input/input.hpp"

namespace platform::hit {

namespace {

bool stillListening(const DisplayObject& object, int id) {
  for (const auto& listener : object.listeners()) {
    if (listener.id == id) {
      return true;
    }
  }
  return false;
}

bool takesPart(const DisplayObject& object) {
  return object.isHitTestable() || (object.isVisible() && object.alpha() > 0);
}

bool hasListeners(const DisplayObject& object, Kind kind) {
  return kind == Kind::Touch ? object.hasTouchListeners() : object.hasTapListeners();
}

void collect(DisplayObject& object, Vec2 point, Kind kind, std::vector<Ref<DisplayObject>>& out) {
  if (object.isRemoved() || !takesPart(object)) {
    return;
  }
  if (auto* group = dynamic_cast<Group*>(&object)) {
    // Front to back; reverse iterators, as clang's fuzzing builds reject the library's views.
    const auto& children = group->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      collect(**child, point, kind, out);
    }
  }
  if (hasListeners(object, kind) && object.contentBounds().contains(point)) {
    out.push_back(object.ref());
  }
}

}  // namespace

std::vector<Ref<DisplayObject>> under(DisplayObject& root, Vec2 point, Kind kind) {
  std::vector<Ref<DisplayObject>> out;
  collect(root, point, kind, out);
  return out;
}

namespace {

/// Calls one kind of listener of the object in turn; true when any handled the event. Works on a
/// copy of the list, since a listener may add or remove listeners of its own object.
template <class Event, class Member>
bool send(DisplayObject& object, Event event, Member member) {
  event.target = object.ref();
  const Ref<DisplayObject> alive = event.target;
  bool handled = false;
  const auto listeners = object.listeners();
  for (const auto& listener : listeners) {
    if (!alive) {
      break;
    }
    const auto& fn = listener.*member;
    if (!fn || !stillListening(object, listener.id)) {
      continue;
    }
    if (fn(event)) {
      handled = true;
    }
  }
  return handled;
}

}  // namespace

bool sendTouch(DisplayObject& object, TouchEvent event) {
  return send(object, std::move(event), &DisplayObject::Listener::touch);
}

bool sendTap(DisplayObject& object, TapEvent event) {
  return send(object, std::move(event), &DisplayObject::Listener::tap);
}

}  // namespace platform::hit
