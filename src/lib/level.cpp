/*
 * Holds a loaded level as an ordered list of layers with an index by name, and answers lookups,
 * removals and additions on their objects. Creating objects, event handlers and path following are
 * passed on to the runtime's shared instance. The level's group starts off the stage and is kept
 * by the level itself. initLevel belongs after the layers are filled, since it looks up paths by
 * name; removeLevel empties everything, after which lookups find nothing.
 */
#include "lib/level.hpp"

#include "lib/follow.hpp"
#include "lib/runtime.hpp"

namespace lib {

Level::~Level() {
  // A group that has a parent is left to that parent; only one standing alone is ended here.
  if (ownView_ && ownView_->parent() == nullptr) {
    ownView_->removeSelf();  // ends the bodies and listeners of what it still holds
  }
}

void Level::makeOwnView(platform::Display& display) {
  auto made = display.newGroup(display.stage());
  if (auto* group = made.get()) {
    // The group is made on the stage and taken off at once, so it is not shown until someone
    // places it. ownView_ keeps it meanwhile.
    ownView_ = std::static_pointer_cast<platform::Group>(display.stage().detach(*group));
  }
  view = made;
}

Layer* Level::getLayer(const std::string& layerName) const {
  auto it = layersByName.find(layerName);
  return it == layersByName.end() ? nullptr : it->second.get();
}

Layer* Level::getLayer(std::size_t position) const {
  // Positions count from 1: with two layers, 1 and 2 give layers[0] and layers[1], while 0 and 3
  // give null.
  return position >= 1 && position <= layers.size() ? layers[position - 1].get() : nullptr;
}

LevelObjectPtr Level::getObject(const std::string& objectName) const {
  LevelObjectPtr found;
  for (const auto& layer : layers) {
    for (const auto& object : layer->objects) {
      if (object->name == objectName) {
        found = object;
        // Leaves only the inner loop. Within a layer the first match counts, but a name found in
        // two layers gives the object of the later one.
        break;
      }
    }
  }
  return found;
}

LevelObjectPtr Level::getLayerObject(const std::string& layerName,
                                     const std::string& objectName) const {
  if (auto* layer = getLayer(layerName)) {
    for (const auto& object : layer->objects) {
      if (object->name == objectName) {
        return object;
      }
    }
  }
  return nullptr;
}

LevelObjects Level::objectsWithClass(const std::string& className) const {
  LevelObjects result;
  for (const auto& layer : layers) {
    for (const auto& object : layer->objects) {
      if (object->className == className) {
        result.push_back(object);
      }
    }
  }
  return result;
}

LevelObjects Level::layerObjectsWithClass(const std::string& layerName,
                                          const std::string& className) const {
  LevelObjects result;
  for (const auto& object : layerObjects(layerName)) {
    if (object->className == className) {
      result.push_back(object);
    }
  }
  return result;
}

LevelObjects Level::layerObjects(const std::string& layerName) const {
  auto* layer = getLayer(layerName);
  // The list is returned as a copy, so a caller can remove objects from the layer while walking
  // through it.
  return layer ? layer->objects : LevelObjects{};
}

LevelObjects Level::getAllObjects() const {
  LevelObjects result;
  for (const auto& layer : layers) {
    result.insert(result.end(), layer->objects.begin(), layer->objects.end());
  }
  return result;
}

void Level::removeWhere(Layer& layer, const std::function<bool(const LevelObject&)>& pick,
                        bool firstOnly) {
  for (std::size_t i = 0; i < layer.objects.size();) {
    if (!pick(*layer.objects[i])) {
      ++i;
      continue;
    }
    // This copy keeps the object alive once the list lets go of it. It leaves the list before
    // remove() runs, so a lookup made during removal no longer finds it. The index stays put: in
    // [a, b, b, c], taking out the first b moves the second to position 1, which is tested next.
    auto object = layer.objects[i];
    layer.objects.erase(layer.objects.begin() + static_cast<std::ptrdiff_t>(i));
    object->remove();
    if (firstOnly) {
      return;
    }
  }
}

void Level::removeLayerObject(const std::string& layerName, const std::string& objectName) {
  if (auto* layer = getLayer(layerName)) {
    removeWhere(
        *layer, [&](const LevelObject& o) { return o.name == objectName; }, true);
  }
}

void Level::removeLayerObjectsWithClass(const std::string& layerName,
                                        const std::string& className) {
  if (auto* layer = getLayer(layerName)) {
    removeWhere(
        *layer, [&](const LevelObject& o) { return o.className == className; }, false);
  }
}

void Level::removeObjectsWithClass(const std::string& className) {
  for (const auto& layer : layers) {
    removeWhere(
        *layer, [&](const LevelObject& o) { return o.className == className; }, false);
  }
}

void Level::setLayerVisible(const std::string& layerName, bool visible) {
  for (const auto& object : layerObjects(layerName)) {
    // Objects without a view, such as cameras, are passed over.
    if (auto* view = object->view.get()) {
      view->setVisible(visible);
    }
  }
}

LevelObjectPtr Level::addObject(const std::string& layerName,
                                const platform::Ref<platform::DisplayObject>& object) {
  auto* layer = getLayer(layerName);
  return layer ? runtime_->instance().addObject(*layer, object) : nullptr;
}

LevelObjectPtr Level::createObject(const std::string& layerName, ObjectDescription& description) {
  auto* layer = getLayer(layerName);
  // The assets are dropped by removeLevel, so nothing can be created after it.
  if (!layer || !assets) {
    return nullptr;
  }
  return runtime_->instance().createObject(*layer, description, *assets);
}

void Level::addEventListenerToAllObjects(const std::string& eventName, ObjectHandler handler) {
  // One handler is kept for each event name; setting another replaces the first. It is stored on
  // the shared instance, not in this level.
  runtime_->instance().eventHandlers[eventName] = std::move(handler);
}

void Level::initLevel() {
  for (const auto& layer : layers) {
    for (const auto& object : layer->objects) {
      const auto& d = object->followPathProps;
      if (!d || d->path.empty() || !d->autoStart) {
        continue;
      }
      // The path may lie in any layer, so all of them must be filled by now. A name that matches
      // no object is skipped.
      if (auto path = getObject(d->path)) {
        followPath(runtime_->instance(), object, path, d);
      }
    }
  }
}

void Level::removeLevel(bool keepSheets) {
  // Once only: the shared instance's clean-up would otherwise empty the sheets and end the
  // listeners of whatever level was loaded since.
  if (removed_) {
    return;
  }
  // Set before any object goes, so a call coming back in from an object's removal returns at once.
  removed_ = true;
  for (const auto& layer : layers) {
    while (!layer->objects.empty()) {
      // Works from the back, so what was added last goes first, and takes each object off the list
      // before its remove() runs.
      auto object = layer->objects.back();
      layer->objects.pop_back();
      object->remove();
    }
    if (auto* group = layer->view.get()) {
      group->removeSelf();
    }
  }
  layers.clear();
  layersByName.clear();
  if (auto* group = view.get()) {
    // Read before removeSelf, which takes the group out of its parent.
    const bool placed = group->parent() != nullptr;
    group->removeSelf();
    // Removal keeps a placed group until the end of the tick; one never placed is kept here.
    if (ownView_ && !placed) {
      runtime_->services().display.retire(std::move(ownView_));
    }
  }
  ownView_.reset();
  assets.reset();
  if (camera_) {
    camera_->endSlide();  // a slide ends with its level
  }
  runtime_->instance().cleanUp(keepSheets);
  camera_.reset();
}

}  // namespace lib
