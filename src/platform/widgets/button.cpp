#include "platform/widgets/button.hpp"

#include <memory>
#include <set>

namespace platform {
namespace {

struct ButtonState {
  ButtonOptions options;
  Ref<Group> group;
  Ref<Image> normal;
  Ref<Image> pressed;
  Input* input = nullptr;
  std::set<std::int64_t> held;  ///< the fingers that began on the button
};

void showPressed(const ButtonState& state, bool down) {
  if (!state.pressed) {
    return;
  }
  state.pressed->setVisible(down);
  if (auto* normal = state.normal.get()) {
    normal->setVisible(!down);
  }
}

bool over(const ButtonState& state, double x, double y) {
  auto* group = state.group.get();
  return group != nullptr && group->contentBounds().contains({x, y});
}

/// Whether the object and every group holding it are visible, and no modal layer lies over it.
bool reachable(const DisplayObject& object, const Input& input) {
  bool underModal = input.modalRoot().get() == nullptr;
  for (const DisplayObject* o = &object; o != nullptr; o = o->parent()) {
    if (!o->isVisible()) {
      return false;
    }
    underModal = underModal || o == input.modalRoot().get();
  }
  return underModal;
}

/// A release acts only where a new touch could: not during a scene effect, not on a scene that
/// was hidden or covered by a modal overlay while the finger was down.
bool mayRelease(const ButtonState& state, const TouchEvent& event) {
  auto* group = state.group.get();
  return event.phase == TouchPhase::Ended && group != nullptr && over(state, event.x, event.y) &&
         !state.input->blocked() && reachable(*group, *state.input);
}

bool onTouch(const std::shared_ptr<ButtonState>& state, const TouchEvent& event) {
  // A button that nothing listens to lets touches through, so a swipe may start on it.
  if (!state->options.onPress && !state->options.onRelease) {
    return false;
  }
  const ButtonEvent buttonEvent{state->group, state->options.id};
  // A finger that began elsewhere and only passes over the button neither presses nor releases it.
  if (event.phase != TouchPhase::Began && !state->held.contains(event.id)) {
    return false;
  }
  switch (event.phase) {
    case TouchPhase::Began:
      state->held.insert(event.id);
      state->input->setFocus(state->group, event.id);
      showPressed(*state, true);
      if (state->options.onPress) {
        state->options.onPress(buttonEvent);
      }
      return true;
    case TouchPhase::Moved:
      showPressed(*state, over(*state, event.x, event.y));
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      state->held.erase(event.id);
      state->input->setFocus({}, event.id);
      showPressed(*state, false);
      if (mayRelease(*state, event) && state->options.onRelease) {
        state->options.onRelease(buttonEvent);
      }
      return true;
    }
  }
  return true;
}

std::optional<Vec2> sizeOf(const ButtonOptions& options) {
  if (options.width > 0 || options.height > 0) {
    return Vec2{options.width, options.height};
  }
  return std::nullopt;
}

}  // namespace

Ref<Group> newButton(Display& display, Input& input, Group& parent, ButtonOptions options) {
  auto state = std::make_shared<ButtonState>();
  state->input = &input;
  state->group = display.newGroup(parent);
  Group& group = *state->group.get();
  state->normal = display.newImage(group, options.defaultFile, sizeOf(options));
  if (!state->normal) {
    group.removeSelf();
    return {};
  }
  state->normal->setPosition(0, 0);
  if (options.overFile) {
    state->pressed = display.newImage(group, *options.overFile, sizeOf(options));
    if (auto* pressed = state->pressed.get()) {
      pressed->setPosition(0, 0);
      pressed->setVisible(false);
    }
  }
  state->options = std::move(options);
  // The listener holds the state; the state refers to the group only weakly, so nothing leaks.
  group.addTouchListener([state](const TouchEvent& event) { return onTouch(state, event); });
  return state->group;
}

}  // namespace platform
