/*
 * Carries out scene and overlay requests one at a time. perform queues them; goTo, showOverlay and
 * hideOverlay call finish on the change under way, run the "will" handlers and start a new change.
 * Handlers may remove scenes in the middle of this, so scenes are looked up again by name after
 * them. A discarded scene goes to the graveyard instead of being freed, which keeps pointers held
 * further up the stack usable until the next tick.
 */
#include <cstdio>

#include "platform/scenes/composer_impl.hpp"
#include "platform/scenes/effects.hpp"

namespace platform {

// If request A asks for B and C while it runs, both are only queued; the outer call then runs B
// and C in that order before it returns.
void Composer::Impl::perform(std::function<void()> request) {
  if (busy) {
    queue.push_back(std::move(request));
    return;
  }
  queue.push_back(std::move(request));
  while (!queue.empty()) {
    // Taken off the queue before it runs, as the request may add to the queue itself.
    auto next = std::move(queue.front());
    queue.pop_front();
    busy = true;
    next();
    busy = false;
  }
}

Scene* Composer::Impl::find(const std::string& name) const {
  auto it = scenes.find(name);
  return it == scenes.end() ? nullptr : it->second.get();
}

bool Composer::Impl::takesPart(const std::string& name) const {
  return change && (change->leaving == name || change->coming == name);
}

bool Composer::Impl::known(const std::string& name) const {
  if (find(name) || factories.contains(name)) {
    return true;
  }
  std::fprintf(stderr, "scenes: no scene is registered as \"%s\"\n", name.c_str());
  return false;
}

// Callers check known first, because at() throws for a name with no factory. A scene that exists
// is returned as it is, without a second create.
Scene* Composer::Impl::obtain(const std::string& name, const SceneEvent& event) {
  if (Scene* scene = find(name)) {
    return scene;
  }
  std::unique_ptr<Scene> made = factories.at(name)(*context);
  if (!made) {
    return nullptr;
  }
  Scene* scene = made.get();
  scene->name_ = name;
  scene->view_ = display->newGroup(display->stage());
  // Listed before create runs, so the handler can already find or remove its own scene by name.
  scenes[name] = std::move(made);
  scene->create(event);
  return scene;
}

void Composer::Impl::goTo(const std::string& name, const Transition& transition) {
  if (!known(name)) {
    return;
  }
  finish();
  closeOverlayNow();
  if (name == current && find(name)) {
    return;
  }
  const SceneEvent will{ScenePhase::Will, transition.params, ""};
  Scene* coming = obtain(name, will);
  if (!coming) {
    return;
  }
  // Looked up after obtain, since the create handler may have removed the old scene. The name is
  // copied before current is overwritten, so the hide handler already sees the new scene as
  // current.
  Scene* leaving = find(current);
  std::string leavingName = leaving ? current : "";
  current = name;
  // A scene shown before may still be hidden, or shifted, scaled or faded by its last effect.
  if (Group* view = coming->viewRef().get()) {
    view->toFront();
    view->setVisible(true);
    effects::rest(*view);
  }
  if (leaving) {
    leaving->hide({ScenePhase::Will, {}, ""});
  }
  coming->show(will);
  start(
      {Kind::Goto, transition.effect, transition.timeMs, 0, leavingName, name, transition.params});
}

void Composer::Impl::showOverlay(const std::string& name, const Transition& transition) {
  if (!known(name)) {
    return;
  }
  finish();
  closeOverlayNow();
  if (name == current) {
    return;
  }
  if (find(name)) {
    discard(name);  // a hidden scene of that name is made afresh as the overlay
  }
  const SceneEvent will{ScenePhase::Will, transition.params, current};
  // Set before the scene is made, so that a discard from its create handler recognises it as the
  // overlay and clears this state.
  overlay = name;
  overlayParent = current;
  Scene* scene = obtain(name, will);
  if (!scene) {
    overlay.clear();
    return;
  }
  if (transition.isModal) {
    input->setModalRoot(scene->viewRef());
  }
  scene->show(will);
  start({Kind::ShowOverlay, transition.effect, transition.timeMs, 0, "", name, transition.params});
}

void Composer::Impl::hideOverlay(Effect effect, double timeMs) {
  if (change && change->kind == Kind::HideOverlay) {
    return;  // already closing
  }
  finish();
  Scene* scene = find(overlay);
  if (!scene) {
    return;
  }
  scene->hide({ScenePhase::Will, {}, overlayParent});
  start({Kind::HideOverlay, effect, timeMs, 0, overlay, "", {}});
}

void Composer::Impl::closeOverlayNow() {
  Scene* scene = find(overlay);
  if (!scene) {
    return;
  }
  const SceneEvent will{ScenePhase::Will, {}, overlayParent};
  scene->hide(will);
  // The old scene is still held in the graveyard, so a new one of the same name cannot have its
  // address and pass for it.
  if (find(overlay) != scene) {
    return;  // its handler removed it
  }
  scene->hide({ScenePhase::Did, {}, overlayParent});
  if (find(overlay) == scene) {
    discard(overlay);
  }
}

void Composer::Impl::discard(const std::string& name) {
  auto it = scenes.find(name);
  if (it == scenes.end()) {
    return;
  }
  std::unique_ptr<Scene> scene = std::move(it->second);
  scenes.erase(it);
  // Worked out before the clear below: closeOverlayNow passes overlay itself as the name, which is
  // then empty from that point on.
  const std::string parent = name == overlay ? overlayParent : "";
  if (name == overlay) {
    input->setModalRoot({});
    overlay.clear();
  }
  if (name == current) {
    current.clear();
  }
  // The scene has left the map by now, so removing it again from its destroy handler finds nothing
  // and does not recurse.
  scene->destroy({ScenePhase::Did, {}, parent});
  if (Group* view = scene->viewRef().get()) {
    view->removeSelf();
  }
  graveyard.push_back(std::move(scene));
}

}  // namespace platform
