/*
 * Offers the scene operations to callers and hands the work to Impl. Going to a scene and showing
 * or hiding an overlay pass through perform, and so wait when a handler is running, while removals
 * act at once. update drives the running effect each tick.
 */
#include "platform/scenes/composer.hpp"

#include <cstdio>

#include "platform/scenes/composer_impl.hpp"

namespace platform {

Composer::Composer(Context& context, Display& display, Input& input)
    : impl_(std::make_unique<Impl>(context, display, input)) {}

// Takes the views off the display, which is not owned here, without running any hide or destroy
// handler.
Composer::~Composer() {
  for (auto& [name, scene] : impl_->scenes) {
    if (Group* view = scene->viewRef().get()) {
      view->removeSelf();
    }
  }
}

void Composer::registerScene(const std::string& name, Factory factory) {
  impl_->factories[name] = std::move(factory);
}

void Composer::gotoScene(const std::string& name, Transition transition) {
  impl_->perform([this, name, t = std::move(transition)] { impl_->goTo(name, t); });
}

void Composer::showOverlay(const std::string& name, Transition transition) {
  impl_->perform([this, name, t = std::move(transition)] { impl_->showOverlay(name, t); });
}

void Composer::hideOverlay(Effect effect, std::optional<double> timeMs) {
  const double time = timeMs.value_or(Transition{}.timeMs);
  impl_->perform([this, effect, time] { impl_->hideOverlay(effect, time); });
}

void Composer::removeScene(const std::string& name) {
  Impl& impl = *impl_;
  if (!impl.scenes.contains(name)) {
    return;
  }
  if (impl.takesPart(name)) {
    impl.finish();
  }
  // Checked again because finishing the change may already have taken the scene out.
  if (impl.scenes.contains(name)) {
    impl.discard(name);
  }
}

void Composer::removeHidden() {
  Impl& impl = *impl_;
  // Names are gathered first, since discard erases from the map. A destroy handler may remove
  // another listed scene, hence the second check below.
  std::vector<std::string> hidden;
  for (const auto& [name, scene] : impl.scenes) {
    if (name != impl.current && name != impl.overlay && !impl.takesPart(name)) {
      hidden.push_back(name);
    }
  }
  for (const auto& name : hidden) {
    if (impl.scenes.contains(name)) {
      impl.discard(name);
    }
  }
}

std::string Composer::currentScene() const { return impl_->current; }
std::string Composer::overlay() const { return impl_->overlay; }
bool Composer::isChanging() const { return impl_->change.has_value(); }
Scene* Composer::find(const std::string& name) { return impl_->find(name); }
std::size_t Composer::liveScenes() const { return impl_->scenes.size(); }

void Composer::update() {
  // Scenes discarded since the last tick are freed here, before the step can run handlers that
  // discard more.
  impl_->graveyard.clear();
  if (impl_->change) {
    impl_->perform([this] { impl_->step(); });
  }
}

}  // namespace platform
