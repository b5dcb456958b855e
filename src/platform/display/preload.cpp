// Loading pictures ahead of their first drawing: a scene made behind a fade decodes and uploads
// what it can show, so that nothing is decoded in the frame where a picture comes on screen.

#include <variant>

#include "platform/display/canvas.hpp"
#include "platform/display/display.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

void Display::useCanvas(const Canvas& canvas) { textures_->useCanvas(canvas); }

bool Display::preload(const std::string& file) {
  ImageEntry* entry = textures_->image(file);
  return entry != nullptr && textures_->preload(*entry);
}

void Display::preload(const DisplayObject& object) {
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    for (const auto& child : group->children()) {
      preload(*child);
    }
    return;
  }
  const ImageSheet* sheet = nullptr;
  if (const auto* image = dynamic_cast<const Image*>(&object)) {
    sheet = image->sheet().get();
    if (!sheet) {
      preload(image->file());
    }
  } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
    sheet = sprite->sheet().get();
  } else if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
    if (const auto* paint = std::get_if<ImagePaint>(&shape->fill())) {
      sheet = paint->sheet.get();
      if (!sheet && !paint->file.empty()) {
        preload(paint->file);
      }
    }
  }
  if (sheet) {
    preload(sheet->file());
  }
}

}  // namespace platform
