#include "platform/input/hit_test.hpp"

#include <ranges>

#include "platform/input/input.hpp"

namespace platform::hit {

namespace {

bool stillListening(const DisplayObject& object, int id) {
  for (const auto& listener : object.listeners()) {
    if (listener.id == id) return true;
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
  if (object.isRemoved() || !takesPart(object)) return;
  if (auto* group = dynamic_cast<Group*>(&object)) {
    for (const auto& child : std::views::reverse(group->children()))
      collect(*child, point, kind, out);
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

bool sendTouch(DisplayObject& object, TouchEvent event) {
  event.target = object.ref();
  const Ref<DisplayObject> alive = event.target;
  bool handled = false;
  // A copy: a listener may add or remove listeners of its own object.
  const auto listeners = object.listeners();
  for (const auto& listener : listeners) {
    if (!alive) break;
    if (!listener.touch || !stillListening(object, listener.id)) continue;
    if (listener.touch(event)) handled = true;
  }
  return handled;
}

bool sendTap(DisplayObject& object, TapEvent event) {
  event.target = object.ref();
  const Ref<DisplayObject> alive = event.target;
  bool handled = false;
  const auto listeners = object.listeners();
  for (const auto& listener : listeners) {
    if (!alive) break;
    if (!listener.tap || !stillListening(object, listener.id)) continue;
    if (listener.tap(event)) handled = true;
  }
  return handled;
}

}  // namespace platform::hit
