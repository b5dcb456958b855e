#pragma once
// Small builders shared by the menu screens: pictures and white texts placed by their centre,
// and buttons that sound "click" when pressed or when released.

#include <functional>
#include <optional>
#include <string>

#include "platform/widgets/button.hpp"
#include "screens/game.hpp"

namespace screens {

platform::Ref<platform::Image> picture(Game& game, platform::Group& parent, const std::string& file,
                                       double width, double height, double x, double y);

/// A white text in the game's font, centred on (x, y).
platform::Ref<platform::Text> label(Game& game, platform::Group& parent, const std::string& text,
                                    double size, double x, double y);

enum class Click { OnPress, OnRelease };

struct ButtonLayout {
  std::string id;
  std::string image;
  std::optional<std::string> pressedImage;
  double width = 0, height = 0;
  double x = 0, y = 0;  ///< the centre
  Click click = Click::OnPress;
};

platform::Ref<platform::Group> button(Game& game, platform::Group& parent,
                                      const ButtonLayout& layout, std::function<void()> onRelease);

}  // namespace screens
