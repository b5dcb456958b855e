#pragma once
// Image sheets: one texture cut into frames by a frame table, shared by every still image and
// sprite made from it. A sheet is decoded once and lives while anything holds it.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/geometry.hpp"

namespace platform {

/// A frame in the sheet image's pixels (of the plain file, not its @2x variant).
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct SheetFrames {
  std::vector<FrameRect> frames;
  /// The sheet image's size in content units (normally its pixel size).
  int sheetContentWidth = 0;
  int sheetContentHeight = 0;
};

/// A named run of frames for a sprite. Either start and count, or an explicit frame list
/// (1-based sheet frames). time is the whole run's duration in ms (0: one frame per tick at
/// the frame rate); loopCount 0 loops for ever, n plays n times and stops on the last frame.
struct SpriteSequence {
  std::string name;
  int start = 1;
  int count = 1;
  std::vector<int> frames;
  double time = 0;
  int loopCount = 0;
  bool bounce = false;  ///< forward then backward, instead of forward only
};

class ImageSheet {
 public:
  virtual ~ImageSheet() = default;
  [[nodiscard]] virtual const SheetFrames& frames() const = 0;
  [[nodiscard]] virtual const std::string& file() const = 0;
  [[nodiscard]] int frameCount() const { return static_cast<int>(frames().frames.size()); }
  /// The plain image's size in pixels; by default that of the sheet's content size.
  [[nodiscard]] virtual Vec2 pixelSize() const;
  /// A frame's size in content units; a frame out of range gives 0 x 0.
  [[nodiscard]] Vec2 frameSize(int frame) const;
};

}  // namespace platform
