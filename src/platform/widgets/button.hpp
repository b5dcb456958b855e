#pragma once
// A push button drawn from a default image and, optionally, a pressed one. A finger that begins
// on it shows the pressed image and calls onPress; the button keeps that finger, and its end over
// the button calls onRelease (an end elsewhere, or a cancel, only shows the default image again).

#include <functional>
#include <optional>
#include <string>

#include "platform/display/display.hpp"
#include "platform/input/input.hpp"

namespace platform {

struct ButtonEvent {
  Ref<Group> target;  ///< the button that was pressed or released
  std::string id;
};

struct ButtonOptions {
  std::string id;
  std::string defaultFile;
  std::optional<std::string> overFile;  ///< the pressed image; absent: the default stays
  double width = 0;                     ///< 0 with height 0: the image's natural size
  double height = 0;
  std::function<bool(const ButtonEvent&)> onPress;
  std::function<bool(const ButtonEvent&)> onRelease;
};

/// Makes the button centred at (0, 0) of a new group in `parent`; place it by moving the group.
/// Returns an empty Ref when the default image cannot be read.
Ref<Group> newButton(Display& display, Input& input, Group& parent, ButtonOptions options);

}  // namespace platform
