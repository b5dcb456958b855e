#pragma once
// Every picture the screens draw, each named once with the size it is drawn at: the title, the
// options and other-games overlays, the level-select screen, the pause and finish overlays, and
// the play scene's backdrop, head-up display and bullet. The screens draw from these and the
// asset tests hold the shipped files (and their double-size twins) to them, so a picture renamed
// or redrawn at another size is changed here alone. The level-select grid names its own pictures
// among its settings (levelselect/pictures.hpp).

#include <array>

namespace screens::pictures {

/// A file under the assets and the size it is drawn at, in content units; a button's picture
/// may have a second file, shown at the same size while the button is held.
struct Picture {
  const char* file = nullptr;
  double width = 0, height = 0;
  const char* pressed = nullptr;
};

// The title.
inline constexpr Picture kYellowBackground{"images/bgYellow.png", 960, 640};
inline constexpr Picture kLogo{"images/logo.png", 552, 355};
inline constexpr Picture kPortrait{"images/splash_H.png", 206, 640};
/// The pills tossed up from the lower corners.
inline constexpr Picture kTossedPill{"images/antibio.png", 68, 52};
inline constexpr Picture kOptionsPost{"images/splash_btn_settings.png", 169, 184,
                                      "images/splash_btn_settingsHover.png"};
inline constexpr Picture kPlayPost{"images/splash_btn_play.png", 158, 246,
                                   "images/splash_btn_playHover.png"};
inline constexpr Picture kMoreGamesPost{"images/splash_btn_more.png", 169, 184,
                                        "images/splash_btn_moreHover.png"};
inline constexpr Picture kRatePost{"images/splash_btn_rate.png", 169, 399,
                                   "images/splash_btn_rateHover.png"};

// The options overlay.
inline constexpr Picture kOptionsPanel{"images/bgMenu.png", 628, 428};
inline constexpr Picture kOk{"images/btnOk.png", 91, 95};
/// The sound toggle, drawn as the fill of its touch area.
inline constexpr Picture kSoundOn{"images/btn_on.png", 236, 62};
inline constexpr Picture kSoundOff{"images/btn_off.png", 236, 62};

// The other-games overlay.
inline constexpr Picture kOtherGamesPanel{"images/otherGames.png", 800, 557};
inline constexpr Picture kClose{"images/btn_red.png", 89, 90, "images/btn_red_press.png"};
/// The cross over the close button.
inline constexpr Picture kCloseIcon{"images/btn_quit.png", 89, 90};

// The level-select screen, around the grid.
inline constexpr Picture kHome{"images/btnHome.png", 90, 94};

// The pause and finish overlays.
inline constexpr Picture kPausePanel{"images/boxPause.png", 645, 366};
inline constexpr Picture kFinishPanel{"images/boxFin.png", 561, 554};
inline constexpr Picture kFinishStar{"images/starFin.png", 76, 73};
inline constexpr Picture kResume{"images/btnResume.png", 90, 94};
inline constexpr Picture kReload{"images/btnReload.png", 90, 94};
inline constexpr Picture kMenu{"images/btnMenu.png", 90, 94};
inline constexpr Picture kNext{"images/btnNext.png", 90, 94};

// The play scene.
inline constexpr Picture kPillPanel{"images/hudCoin.png", 160, 55};
inline constexpr Picture kLifePanel{"images/hudHealth.png", 159, 55};
inline constexpr Picture kPause{"images/btnPause.png", 90, 95};
inline constexpr Picture kGun{"images/btnGun.png", 101, 101};
inline constexpr Picture kJump{"images/btnJump.png", 90, 94};
/// The invisible areas that take the shoot and jump touches.
inline constexpr Picture kTouchZone{"images/touchZone.png", 200, 300};
inline constexpr Picture kBullet{"images/bullet.png", 26, 16};
/// The backdrop's strips, sky to near skyline, by day (even levels) and at dusk (odd ones).
inline constexpr std::array<Picture, 3> kDayStrips{{{"images/bgA_01.png", 960, 640},
                                                    {"images/bgA_02.png", 960, 640},
                                                    {"images/bgA_03.png", 960, 640}}};
inline constexpr std::array<Picture, 3> kDuskStrips{{{"images/bgB_01.png", 960, 640},
                                                     {"images/bgB_02.png", 960, 640},
                                                     {"images/bgB_03.png", 960, 640}}};

/// The pictures of the two overlays that a run opens, which the play scene loads beforehand.
inline constexpr std::array kOfARun{kPausePanel, kFinishPanel, kFinishStar, kResume,
                                    kReload,     kMenu,        kNext};

/// Every picture above, for the checks of the shipped files.
inline constexpr std::array kAll{
    // The title.
    kYellowBackground, kLogo, kPortrait, kTossedPill, kOptionsPost, kPlayPost, kMoreGamesPost,
    kRatePost,
    // The overlays and the level-select screen.
    kOptionsPanel, kOk, kSoundOn, kSoundOff, kOtherGamesPanel, kClose, kCloseIcon, kHome,
    kPausePanel, kFinishPanel, kFinishStar, kResume, kReload, kMenu, kNext,
    // The play scene.
    kPillPanel, kLifePanel, kPause, kGun, kJump, kTouchZone, kBullet, kDayStrips[0], kDayStrips[1],
    kDayStrips[2], kDuskStrips[0], kDuskStrips[1], kDuskStrips[2]};

}  // namespace screens::pictures
