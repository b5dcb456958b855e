#pragma once
// The composer's state. A change (of scene, or an overlay coming or going) runs its "will"
// handlers, then its effect tick by tick, then its "did" handlers. Requests made while handlers
// of a change run are queued and carried out right after, so a handler may change the scene.

#include <deque>

#include "platform/display/display.hpp"
#include "platform/input/input.hpp"
#include "platform/scenes/composer.hpp"

namespace platform {

struct Composer::Impl {
  enum class Kind { Goto, ShowOverlay, HideOverlay };
  struct Change {
    Kind kind = Kind::Goto;
    Effect effect = Effect::None;
    double timeMs = 0;
    double elapsedMs = 0;
    std::string leaving;  // the scene or overlay that goes, "" for none
    std::string coming;   // the scene or overlay that comes, "" for none
    std::any params;
  };

  Impl(Context& c, Display& d, Input& i) : context(&c), display(&d), input(&i) {}

  void perform(std::function<void()> request);
  void goTo(const std::string& name, const Transition& transition);
  void showOverlay(const std::string& name, const Transition& transition);
  void hideOverlay(Effect effect, double timeMs);
  void start(Change change);
  void step();
  void place(double p);
  void finish();
  void closeOverlayNow();
  void discard(const std::string& name);
  Scene* obtain(const std::string& name, const SceneEvent& event);
  [[nodiscard]] Scene* find(const std::string& name) const;
  /// Whether a scene of that name exists or can be made; says so on the console when not.
  [[nodiscard]] bool known(const std::string& name) const;
  [[nodiscard]] bool takesPart(const std::string& name) const;

  Context* context;  // only handed to the factories: the scenes' own way to the services
  Display* display;
  Input* input;
  std::map<std::string, Factory> factories;
  std::map<std::string, std::unique_ptr<Scene>> scenes;
  std::vector<std::unique_ptr<Scene>> graveyard;  // freed at the next tick
  std::string current;
  std::string overlay;
  std::string overlayParent;
  std::optional<Change> change;
  std::deque<std::function<void()>> queue;
  bool busy = false;
};

}  // namespace platform
