#pragma once
// The level manager `lm`: the level-select settings record, which it holds, and its operations. It
// keeps the player's progress in the store box named by `dataFile`, builds the paged grid of
// level tiles into a group, and moves to the play scene with the chosen or the next level.
//
// Stored progress is outside input: a field or entry of the wrong type counts as missing. A lock
// entry of any other value than false or null locks its level, and every entry is written back
// as it stood (a number in the form it was stored in); level 1 is open whatever its entry holds,
// so no stored list leaves nothing to play. A stored page is brought into 1 to numPages. The
// single-entry operations work on a box that has no list yet, or a short one: they read and
// complete the list as init does, so an entry written before the next init neither leaves a gap
// nor opens a level. The rest of the box is kept.
//
// Every store operation is one operation of the store (Store::change, Store::read): it reads the
// box afresh and saves its change at once, into the box or kept aside while another game holds
// the folder, so that another game on the same folder loses none of its progress.
//
// Without rememberPage, init opens on the page it is given, or on the first, and currentPage
// follows the page on screen.

#include <optional>
#include <string>
#include <vector>

#include "levelselect/settings.hpp"
#include "platform/context.hpp"
#include "platform/widgets/button.hpp"

namespace levelselect {

/// What a tile of the grid carries as fields of its own display object, standard or custom:
/// "levelNum", "gridPos.x" (its column on its page, from 1), "gridPos.y" (its row, from 1) and
/// "displayText" (the text written on it, or its number when none is). A release reads them
/// from the released tile.
struct LevelTile {
  int levelNum = 0;
  int column = 0;
  int row = 0;
  std::string displayText;

  void writeTo(platform::DisplayObject& view) const;
  /// The tile's fields, or nothing when the object carries no whole level number.
  [[nodiscard]] static std::optional<LevelTile> readFrom(const platform::DisplayObject& view);
};

class LevelManager {
 public:
  LevelManager(platform::Context& context, LevelSelectSettings record);

  /// The one record of the run: the grid's settings, the progress as last read, the page and
  /// the level chosen (`lm.settings.currentLevel`). Every operation reads it when it is called.
  LevelSelectSettings settings;

  // The grid.
  void init(platform::Group& group, std::optional<int> page = std::nullopt);
  platform::Ref<platform::Group> makeGrid(std::optional<int> page = std::nullopt);
  platform::Vec2 imageSize(const std::string& imagePath);
  bool onTileRelease(const platform::ButtonEvent& event);
  void playSound(platform::SoundId sound);
  /// The tiles of the last makeGrid, in level order.
  [[nodiscard]] const std::vector<platform::Ref<platform::DisplayObject>>& tiles() const {
    return tiles_;
  }

  // Paging.
  void hideArrows();
  void showArrows();
  void slideToNextPage();
  void slideToPrevPage();
  bool prevPage();
  bool nextPage();
  [[nodiscard]] std::optional<std::string> swipeDirection() const;
  bool onSwipe(const platform::TouchEvent& event);
  [[nodiscard]] const platform::Ref<platform::Group>& pagesGroup() const { return pages_; }
  [[nodiscard]] const platform::Ref<platform::Image>& prevArrow() const { return prevArrow_; }
  [[nodiscard]] const platform::Ref<platform::Image>& nextArrow() const { return nextArrow_; }

  // The progress store.
  void loadProgress();
  void updateAudio(bool on = true);
  /// Writes the page shown, `settings.currentPage`, and saves, as a tile release does.
  void savePage();
  void updateScore(double score, std::optional<int> level = std::nullopt);
  [[nodiscard]] double getLevelScore(std::optional<int> level = std::nullopt);
  [[nodiscard]] std::optional<std::string> getUserName(
      const std::optional<std::string>& store = {});
  void updateUserName(std::optional<std::string> newName,
                      const std::optional<std::string>& store = {});
  void updateStars(double stars, std::optional<int> level = std::nullopt);
  [[nodiscard]] double getLevelStars(std::optional<int> level = std::nullopt);
  void updateLock(const LockValue& lockValue = {}, std::optional<int> level = std::nullopt);
  void unlockNextLevel();
  [[nodiscard]] LockValue getLockStatus(std::optional<int> level = std::nullopt);
  [[nodiscard]] bool anotherLevel(std::optional<int> level = std::nullopt) const;
  void loadNextLevel(std::optional<int> level = std::nullopt);
  void resetLevels(const std::optional<std::string>& store = {});

  /// The scene that entering level n goes to.
  [[nodiscard]] std::string sceneFor(int level) const;

 private:
  struct LoadTime {
    double centerX = 0, centerY = 0;
    double originX = 0, originY = 0;
    double pageWidth = 0, pageHeight = 0, rightEdge = 0;
    std::string imagePrefix, soundPrefix;
  };
  /// The level's entry (the current level's by default) of a list of numbers by level, the
  /// stars or the scores: written and saved, or read.
  void updateLevelNumber(const char* key, double value, std::optional<int> level);
  [[nodiscard]] double levelNumber(const char* key, std::optional<int> level);
  void goToLevel(int level);
  void makeTile(platform::Group& pages, int level, int page, int row, int column);
  void makeTileExtras(platform::Group& pages, platform::DisplayObject& view, LevelTile& tile,
                      bool open);
  void makeArrows(platform::Group& group);
  void makeSwipeArea(platform::Group& group);
  void slideBy(double dx);
  [[nodiscard]] platform::SoundId loadSound(const std::optional<std::string>& file,
                                            platform::SoundId current);

  platform::Context* context_;
  LoadTime load_;
  std::vector<platform::Ref<platform::DisplayObject>> tiles_;
  platform::Ref<platform::Group> pages_;
  platform::Ref<platform::Image> prevArrow_;
  platform::Ref<platform::Image> nextArrow_;
  platform::Ref<platform::Rect> swipeArea_;
  int swipeListener_ = 0;
  platform::TweenId slide_;
  double slideTarget_ = 0;  ///< where the running slide ends
  platform::SoundId selectSound_, nextPageSound_, prevPageSound_;
  struct Swipe {
    bool tracking = false;
    platform::Vec2 start, end;
  } swipe_;
};

}  // namespace levelselect
