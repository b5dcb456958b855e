#pragma once
// A button: a normal and a pressed state with a label. Its user sets callbacks on its state;
// a callback that gives nothing leaves the touch not handled.

#include <functional>
#include <optional>

#include "lib/records.hpp"
#include "platform/input/input.hpp"

namespace lib {

class VX_Helper;

/// The look of one state: its group, holding the state's image (absent without one) below its
/// rectangle.
struct ButtonFace {
  platform::Ref<platform::Group> group;
  platform::Ref<platform::DisplayObject> img;
  platform::Ref<platform::Rect> rect;
};

struct ButtonState : KindState {
  using Callback = std::function<std::optional<bool>(const platform::TouchEvent&)>;
  ButtonFace rect;      ///< the normal state, its group at alpha 1 when shown
  ButtonFace backRect;  ///< the pressed state
  platform::Ref<platform::Text> text;
  bool isActive = true;
  double state = 0;
  bool isSwitch = false;
  double overAlpha = 1, defaultAlpha = 1;
  bool isFocus = false;
  std::function<void(const platform::TouchEvent&)> onEvent;
  /// onInactive: a touch began while the button is disabled.
  Callback onPress, onMove, onRelease, onCancel, onInactive;
  std::function<void(LevelObject&)> toggle;
  // What the touch handler needs of the runtime, owned or as long-lived as the platform.
  std::shared_ptr<bool> unBounded;
  platform::Input* input = nullptr;
};

/// The button of a level object, or null for any other object.
ButtonState* buttonOf(LevelObject& object);
/// The touch handler of a button's view.
bool buttonTouch(LevelObject& button, const platform::TouchEvent& event);
void disableButton(LevelObject& button);
void enableButton(LevelObject& button);

}  // namespace lib
