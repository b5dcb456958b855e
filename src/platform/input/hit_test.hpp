#pragma once
// Finding what lies under a point, front to back, and handing events to it. Shared by the touch,
// tap and key paths of Input.

#include <functional>
#include <vector>

#include "platform/display/objects.hpp"

namespace platform::hit {

/// Which listeners an object must have to take part.
enum class Kind { Touch, Tap };

/// The objects under the point that have listeners of the kind, the front-most first. Only the
/// subtree of `root` is searched. A hidden or fully transparent object (and all it holds) takes
/// part only when it is hit-testable; a group is tested by its own box only when it has
/// listeners itself, and then after its children, which lie in front of it.
std::vector<Ref<DisplayObject>> under(DisplayObject& root, Vec2 point, Kind kind);

/// Calls the object's touch listeners with the event; true when one of them handled it. A
/// listener that removes the object stops the rest.
bool sendTouch(DisplayObject& object, TouchEvent event);
bool sendTap(DisplayObject& object, TapEvent event);

}  // namespace platform::hit
