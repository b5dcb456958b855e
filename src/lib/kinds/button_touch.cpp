// A button's touches: pressed while held inside, released inside to act, and while inactive
// deaf to all but the start of a touch.
#include "lib/kinds/button.hpp"

namespace lib {
namespace {

using platform::TouchPhase;

// The two faces swap by alpha alone. Each is checked separately, so a button with only one face
// still works.
void showPressed(ButtonState& b, bool pressed) {
  if (auto* r = b.backRect.group.get()) {
    r->setAlpha(pressed ? 1 : 0);
  }
  if (auto* r = b.rect.group.get()) {
    r->setAlpha(pressed ? 0 : 1);
  }
}

bool inside(const ButtonState& b, const LevelObject& o, const platform::TouchEvent& e) {
  if (b.unBounded && *b.unBounded) {
    return true;
  }
  auto* view = o.view.get();
  return view && view->contentBounds().contains({e.x, e.y});
}

/// Calls the callback when set; its result, absent counting as not handled, becomes the result.
void call(const ButtonState::Callback& fn, const platform::TouchEvent& e, bool& result) {
  if (fn) {
    result = fn(e).value_or(false);
  }
}

// Notes the focus on the button and passes it to the platform for this touch id; an empty ref
// gives it up. Without an input only the flag changes, and activeTouch needs no more than that.
void hold(ButtonState& b, const LevelObject& o, const platform::TouchEvent& e, bool on) {
  b.isFocus = on;
  if (b.input) {
    b.input->setFocus(on ? o.view : platform::Ref<platform::DisplayObject>{}, e.id);
  }
}

bool activeTouch(ButtonState& b, LevelObject& o, const platform::TouchEvent& e) {
  bool result = true;
  if (e.phase == TouchPhase::Began) {
    showPressed(b, true);
    call(b.onPress, e, result);
    hold(b, o, e, true);
    return result;
  }
  // A touch that began elsewhere and slid onto the button ends here: it counts as handled, but no
  // face changes and no callback runs.
  if (!b.isFocus) {
    return result;
  }
  if (e.phase == TouchPhase::Moved) {
    const bool in = inside(b, o, e);
    showPressed(b, in);
    // Leaving the bounds does not give up the focus, so sliding back in shows the pressed face
    // again. Every move outside calls onCancel and then onMove, whose result, when it is set,
    // replaces that of onCancel.
    if (!in) {
      call(b.onCancel, e, result);
    }
    call(b.onMove, e, result);
  } else if (e.phase == TouchPhase::Ended) {
    showPressed(b, false);
    if (inside(b, o, e) && b.onRelease) {
      if (b.isSwitch && b.toggle) {
        b.toggle(o);
      }
      call(b.onRelease, e, result);
    }
    hold(b, o, e, false);
  } else {
    showPressed(b, false);
    call(b.onCancel, e, result);
    hold(b, o, e, false);
  }
  return result;
}

}  // namespace

bool buttonTouch(LevelObject& object, const platform::TouchEvent& event) {
  auto* b = buttonOf(object);
  if (!b) {
    return false;
  }
  // Runs for every phase, even on an inactive button, and before isActive is read, so a change it
  // makes there already counts for this event.
  if (b->onEvent) {
    b->onEvent(event);
  }
  if (b->isActive) {
    return activeTouch(*b, object, event);
  }
  bool result = true;
  if (event.phase == TouchPhase::Began) {
    call(b->onInactive, event, result);
  }
  return result;
}

}  // namespace lib
