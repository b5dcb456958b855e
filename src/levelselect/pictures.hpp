#pragma once
// The pictures the level-select grid draws by default, each named once for the settings that
// default to them and for the asset tests. The grid measures each file when it is built and
// draws it at that size, so the sizes here are not drawn from: they are the sizes the grid's
// default spacing and offsets (of the stars, the lock and the arrows) were set for, and the
// asset tests hold the shipped files, and their double-size twins, to them.

#include <array>

namespace levelselect::pictures {

/// A file's name under the settings' image prefix and the size the grid expects it to have.
struct GridPicture {
  const char* name = nullptr;
  int width = 0, height = 0;
};

/// The panel behind the grid.
inline constexpr GridPicture kBackground{"boxLevel.png", 780, 540};
/// A level's tile, pressed or not.
inline constexpr GridPicture kTile{"lvlBox.png", 150, 140};
inline constexpr GridPicture kLock{"lvlLock.png", 50, 60};
inline constexpr GridPicture kStar{"star.png", 34, 33};
inline constexpr GridPicture kPrev{"prev.png", 80, 96};
inline constexpr GridPicture kNext{"next.png", 80, 96};

/// Every picture above.
inline constexpr std::array kAll{kBackground, kTile, kLock, kStar, kPrev, kNext};

}  // namespace levelselect::pictures
