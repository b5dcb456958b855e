/*
 * Turns picture entries, texts and button layouts into display objects for the screens. Each
 * builder checks the new object before placing it and returns the handle either way, so a caller
 * that goes on to use the object must check it too. Buttons sound through the Game and run the
 * caller's action on release, whichever moment the click is set for.
 */
#include "screens/ui.hpp"

namespace screens {

platform::Ref<platform::Image> picture(Game& game, platform::Group& parent,
                                       const pictures::Picture& look, double x, double y) {
  auto image =
      game.platform.display.newImage(parent, look.file, platform::Vec2{look.width, look.height});
  if (auto* made = image.get()) {
    made->setPosition(x, y);
  }
  return image;
}

platform::Ref<platform::Text> label(Game& game, platform::Group& parent, const std::string& text,
                                    double size, double x, double y) {
  auto made = game.platform.display.newText(parent, text, x, y, game.fontGame, size);
  if (auto* t = made.get()) {
    t->setAnchor(0.5, 0.5);
    t->setPosition(x, y);
    t->setFill(platform::Color{1, 1, 1, 1});
  }
  return made;
}

platform::Ref<platform::Group> button(Game& game, platform::Group& parent,
                                      const ButtonLayout& layout, std::function<void()> onRelease) {
  platform::ButtonOptions options;
  options.id = layout.id;
  options.defaultFile = layout.look.file;
  // Without a pressed picture, overFile keeps its default.
  if (layout.look.pressed != nullptr) {
    options.overFile = layout.look.pressed;
  }
  options.width = layout.look.width;
  options.height = layout.look.height;
  // Copied out because the handlers run after this call, when the layout may be gone: the pause
  // overlay passes a temporary.
  const bool clickOnPress = layout.click == Click::OnPress;
  // The game outlives every scene, so the handlers may refer to it.
  Game* shared = &game;
  options.onPress = [shared, clickOnPress](const platform::ButtonEvent&) {
    if (clickOnPress) {
      shared->play("click");
    }
    return true;
  };
  options.onRelease = [shared, clickOnPress,
                       act = std::move(onRelease)](const platform::ButtonEvent&) {
    if (!clickOnPress) {
      shared->play("click");
    }
    // An empty action is allowed; such a button only sounds its click.
    if (act) {
      act();
    }
    return true;
  };
  auto made =
      platform::newButton(game.platform.display, game.platform.input, parent, std::move(options));
  if (auto* group = made.get()) {
    group->setPosition(layout.x, layout.y);
  }
  return made;
}

}  // namespace screens
