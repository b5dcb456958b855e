#pragma once
// Scenes and modal overlays. A scene is made by its factory when first shown, gets create with
// its fresh view, then show and hide twice each (will before the change, did after it), and
// destroy when removed. Going to another scene hides the current one (it stays, hidden, until
// removed), closes an open overlay, and plays the effect; touches are ignored while any effect
// runs, so a double tap cannot change the scene twice. An overlay lies over the current scene
// without hiding it (that scene gets no hide or show) and, when modal, takes every touch. A
// closed overlay is discarded and made afresh at its next showing. Showing an overlay closes one
// that is open or still closing. Removing a scene that is on screen or under an overlay runs its
// destroy at once; going to a removed scene makes it afresh.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/objects.hpp"

namespace platform {

class Display;
class Input;
struct Context;

enum class Effect {
  None,
  Fade,
  ZoomOutInFade,  ///< the old view zooms out and fades, the new one zooms in and appears
  SlideDown,      ///< the new view comes in from above
  SlideUp,        ///< the view leaves (or comes) upward
  SlideRight,     ///< the view leaves (or comes) to the right
  FromLeft,       ///< the new view comes in from the left
};

enum class ScenePhase { Will, Did };

struct SceneEvent {
  ScenePhase phase = ScenePhase::Will;
  std::any params{};     ///< what the caller passed to gotoScene or showOverlay
  std::string parent{};  ///< for an overlay: the scene beneath
};

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(const SceneEvent& /*event*/) {}
  virtual void show(const SceneEvent& /*event*/) {}
  virtual void hide(const SceneEvent& /*event*/) {}
  virtual void destroy(const SceneEvent& /*event*/) {}
  [[nodiscard]] Group& view() { return *view_.get(); }
  [[nodiscard]] const Ref<Group>& viewRef() const { return view_; }
  [[nodiscard]] const std::string& sceneName() const { return name_; }

 private:
  friend class Composer;
  Ref<Group> view_;
  std::string name_;
};

struct Transition {
  Effect effect = Effect::None;
  double timeMs = 500;  ///< the default duration
  std::any params{};
  bool isModal = true;  ///< overlays only
};

class Composer {
 public:
  using Factory = std::function<std::unique_ptr<Scene>(Context&)>;
  /// The context is only handed on to the factories; the composer itself places the scenes'
  /// views on the display and keeps the input to the overlay on top.
  Composer(Context& context, Display& display, Input& input);
  ~Composer();

  void registerScene(const std::string& name, Factory factory);
  void gotoScene(const std::string& name, Transition transition = {});
  void showOverlay(const std::string& name, Transition transition = {});
  void hideOverlay(Effect effect = Effect::None, std::optional<double> timeMs = std::nullopt);
  void removeScene(const std::string& name);
  /// Removes every scene that exists and is not on screen (not the current one, not an overlay).
  void removeHidden();

  [[nodiscard]] std::string currentScene() const;
  [[nodiscard]] std::string overlay() const;  ///< "" when none is open
  [[nodiscard]] bool isChanging() const;      ///< an effect runs
  [[nodiscard]] Scene* find(const std::string& name);
  [[nodiscard]] std::size_t liveScenes() const;

  /// Steps running effects; called once a tick by the host.
  void update();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
