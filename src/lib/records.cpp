#include "lib/records.hpp"

#include <utility>

#include "platform/display/display.hpp"

namespace lib {

void LevelObject::listenFrames(platform::FrameEvents& frames,
                               std::function<void(const platform::FrameEvent&)> fn) {
  stopFrames();
  frames_ = &frames;
  frameListener_ = frames.add(std::move(fn));
}

void LevelObject::stopFrames() {
  if (frames_ && frameListener_) {
    frames_->remove(frameListener_);
  }
  frameListener_ = {};
}

LevelObject::~LevelObject() {
  if (unplaced_ && unplaced_->parent() == nullptr) {
    unplaced_->removeSelf();  // ends its body and listeners
  }
}

void LevelObject::holdUnplaced() {
  auto* object = view.get();
  auto* parent = object ? object->parent() : nullptr;
  if (parent) {
    unplaced_ = parent->detach(*object);
  }
}

void LevelObject::remove() {
  stopFrames();
  if (onRemove) {
    std::exchange(onRemove, nullptr)();
  }
  if (auto* object = view.get()) {
    object->removeSelf();
  }
  // Freed at the end of the tick, as a removed view in a group is.
  if (auto held = std::move(unplaced_)) {
    auto& display = held->display();
    display.retire(std::move(held));
  }
}

}  // namespace lib
