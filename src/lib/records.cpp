#include "lib/records.hpp"

#include <utility>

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

void LevelObject::remove() {
  stopFrames();
  if (onRemove) {
    std::exchange(onRemove, nullptr)();
  }
  if (auto* object = view.get()) {
    object->removeSelf();
  }
}

}  // namespace lib
