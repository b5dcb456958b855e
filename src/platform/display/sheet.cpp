// Frame sizes of image sheets.

#include "platform/display/sheet.hpp"

namespace platform {

Vec2 ImageSheet::pixelSize() const {
  return {static_cast<double>(frames().sheetContentWidth),
          static_cast<double>(frames().sheetContentHeight)};
}

Vec2 ImageSheet::frameSize(int frame) const {
  const auto& table = frames();
  if (frame < 1 || frame > frameCount()) {
    return {};
  }
  const FrameRect& f = table.frames[static_cast<std::size_t>(frame - 1)];
  // Frames are cut in the plain image's pixels; the sheet's content size scales them.
  const Vec2 px = pixelSize();
  const double sx = px.x > 0 && table.sheetContentWidth > 0 ? table.sheetContentWidth / px.x : 1;
  const double sy = px.y > 0 && table.sheetContentHeight > 0 ? table.sheetContentHeight / px.y : 1;
  return {f.width * sx, f.height * sy};
}

}  // namespace platform
