#pragma once
// The image sheet that Display makes: a frame table over one cached image file.

#include "platform/display/sheet.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

class LoadedSheet : public ImageSheet {
 public:
  LoadedSheet(std::string file, SheetFrames frames, ImageEntry& entry)
      : file_(std::move(file)), frames_(std::move(frames)), entry_(&entry) {}
  [[nodiscard]] const SheetFrames& frames() const override { return frames_; }
  [[nodiscard]] const std::string& file() const override { return file_; }
  [[nodiscard]] Vec2 pixelSize() const override {
    return {static_cast<double>(entry_->width), static_cast<double>(entry_->height)};
  }
  [[nodiscard]] ImageEntry& entry() const { return *entry_; }

 private:
  std::string file_;
  SheetFrames frames_;
  ImageEntry* entry_;  // owned by the display's texture cache, which outlives every object
};

}  // namespace platform
