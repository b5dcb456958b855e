#pragma once
// The pictures of the two overlays that a run opens, the pause and the finish overlay: named
// once for the overlays that draw them and for the play scene, which loads them beforehand.

#include <array>

namespace screens::overlay_images {

inline constexpr const char* kPausePanel = "images/boxPause.png";
inline constexpr const char* kFinishPanel = "images/boxFin.png";
inline constexpr const char* kStar = "images/starFin.png";
inline constexpr const char* kResume = "images/btnResume.png";
inline constexpr const char* kReload = "images/btnReload.png";
inline constexpr const char* kMenu = "images/btnMenu.png";
inline constexpr const char* kNext = "images/btnNext.png";

inline constexpr std::array kOfARun{kPausePanel, kFinishPanel, kStar, kResume,
                                    kReload,     kMenu,        kNext};

}  // namespace screens::overlay_images
