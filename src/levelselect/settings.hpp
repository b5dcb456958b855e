#pragma once
// The settings and state of the level-select component: one record for the whole run of the
// program, holding the grid's look, the player's progress as last read, and the level chosen.
// Lists indexed "by level" hold level n at index n - 1; tables "by level" are keyed by the level
// number and may leave levels out.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelselect/pictures.hpp"
#include "platform/display/object.hpp"

namespace levelselect {

/// A stored lock: false (or a missing entry) is open; every other value is locked. True and
/// numbers (0 is what gets filled in) are the usual ones; any other value (a text, an object, a
/// list) keeps the form it was written in, so that writing the list back changes none of its
/// entries.
struct LockValue {
  enum class Kind { Open, Locked, Number, Other };
  LockValue() = default;
  LockValue(Kind kind, double number, std::string written = {})
      : kind(kind), number(number), written(std::move(written)) {}

  Kind kind = Kind::Open;
  double number = 0;
  std::string written;  ///< Other: the value's JSON text as it was stored

  [[nodiscard]] bool isOpen() const { return kind == Kind::Open; }
  friend bool operator==(const LockValue&, const LockValue&) = default;
};

struct LevelSelectSettings {
  // Scenes and leaving the grid.
  std::optional<std::string> playScene = "sceneGame";
  std::optional<std::string> sequentialScene = "level";
  std::map<int, std::string> sceneNames;  ///< a level's entry names its scene
  std::string sboardEffect = "fade";
  double sboardTime = 400;
  std::function<void()> beforeLeaving;

  // Files.
  std::optional<std::string> imagePrefix = "images/";
  std::optional<std::string> audioPrefix = "audio/";
  std::optional<std::string> backgroundImage = pictures::kBackground.name;
  double backgroundOffset = 0;
  std::optional<std::string> levelSquareImage = pictures::kTile.name;
  std::string levelSquareImagePush = pictures::kTile.name;
  std::optional<std::string> lockImage = pictures::kLock.name;
  std::optional<std::string> starImage = pictures::kStar.name;
  std::optional<std::string> prevImage = pictures::kPrev.name;
  std::optional<std::string> nextImage = pictures::kNext.name;
  std::optional<std::string> selectSoundFile = "click.wav";
  std::optional<std::string> nextPageSoundFile;
  std::optional<std::string> prevPageSoundFile;

  // Texts on the tiles.
  bool showLevelNum = true;
  std::string levelNumFontName = "Bebas";
  double levelNumFontSize = 40;
  platform::Color levelNumFontColor{1, 1, 1, 1};
  bool levelNumEmbossedFont = false;
  double levelNumTextXOffset = 0;
  double levelNumTextYOffset = -20;
  std::map<int, std::string> tileNums;  ///< a level's entry is written in place of its number
  bool showLevelNumTextWhenLocked = false;
  bool showScore = false;
  std::optional<std::string> scoreFontName;
  double scoreFontSize = 18;
  platform::Color scoreFontColor{1, 1, 1, 1};
  bool scoreEmbossedFont = false;
  double scoreTextXOffset = 0;
  double scoreTextYOffset = 0;
  std::optional<std::string> scorePrefix;
  std::optional<std::string> scoreSuffix = " Pts";
  bool showScoreWhenLocked = false;

  // Grid and paging.
  int totalLevels = 18;
  int numCols = 3;
  int numRows = 2;
  double colSpace = 20;
  double rowSpace = 10;
  double gridOffsetX = 0;
  double gridOffsetY = 28;
  std::function<platform::Ref<platform::DisplayObject>(int level)> customLevel;
  bool rememberPage = true;
  bool swipe = true;
  double minSwipeDistance = 20;
  double slideTime = 500;

  // Stars, lock and arrows.
  int maxStars = 3;
  double starOffsetX = 0;
  double starOffsetY = -12;
  std::vector<double> singleStarOffsetX{0, 0, 0};
  std::vector<double> singleStarOffsetY{0, 0, 0};
  bool showMissingStar = true;
  double lockOffsetX = 0;
  double lockOffsetY = -14;
  double prevOffsetX = 116;
  double prevOffsetY = 0;
  double nextOffsetX = -116;
  double nextOffsetY = 0;

  // Progress and choice.
  std::string dataFile = "qellm_levels";
  int numUnlocked = 1;
  bool audioOn = true;
  int currentPage = 1;
  int currentLevel = 1;
  std::optional<std::string> displayText;
  std::optional<std::string> userName;
  std::vector<LockValue> levelLocked;
  std::vector<double> starsOnLevel;
  std::vector<double> levelScores;

  // Computed when the record is made, and not again.
  int numPages = 3;
  int numPerPage = 6;

  // Measured by each init.
  double tileWidth = 100, tileHeight = 70;
  double starWidth = 0, starHeight = 0;
  double lockWidth = 0, lockHeight = 0;
  double prevWidth = 0, prevHeight = 0;
  double nextWidth = 0, nextHeight = 0;

  std::string fontName = "Bebas";
  std::vector<std::string> levelInfo;
};

/// The record as the game configures it, its numbers font copied from the game's font now.
LevelSelectSettings makeLevelSelectSettings(const std::string& fontGame);

}  // namespace levelselect
