#pragma once
// Small builders shared by the menu screens: pictures and white texts placed by their centre,
// and buttons that sound "click" when pressed or when released.

#include <functional>
#include <string>

#include "platform/widgets/button.hpp"
#include "screens/game.hpp"
#include "screens/pictures.hpp"

namespace screens {

/// A picture at its drawn size, centred on (x, y).
platform::Ref<platform::Image> picture(Game& game, platform::Group& parent,
                                       const pictures::Picture& look, double x, double y);

/// A white text in the game's font, centred on (x, y).
platform::Ref<platform::Text> label(Game& game, platform::Group& parent, const std::string& text,
                                    double size, double x, double y);

enum class Click { OnPress, OnRelease };

/// A button showing `look` at its drawn size, and its pressed picture, if any, while held.
struct ButtonLayout {
  std::string id;
  pictures::Picture look;
  double x = 0, y = 0;  ///< the centre
  Click click = Click::OnPress;
};

platform::Ref<platform::Group> button(Game& game, platform::Group& parent,
                                      const ButtonLayout& layout, std::function<void()> onRelease);

}  // namespace screens
