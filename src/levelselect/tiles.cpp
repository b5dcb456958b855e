// One tile of the level-select grid: the tile itself, its number, its lock, its stars and its
// score text, in that order.

#include <array>
#include <cstdio>
#include <string>

#include "levelselect/level_manager.hpp"
#include "platform/widgets/button.hpp"

namespace levelselect {
namespace {

/// A number as it is usually written: whole numbers without a point, others to 14 digits.
std::string decimal(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.14g", value);
  return text.data();
}

}  // namespace

void LevelManager::makeTile(platform::Group& pages, int level, int page, int row, int column) {
  const auto index = static_cast<std::size_t>(level - 1);
  const bool open = index >= levelLocked.size() || levelLocked[index].isOpen();
  const double left = load_.centerX + (page - 1) * load_.pageWidth + gridOffsetX -
                      (numCols * tileWidth + numCols * colSpace) / 2;
  const double top = load_.centerY + gridOffsetY - (numRows * tileHeight + numRows * rowSpace) / 2;
  LevelTile tile{{}, level, column, row, std::to_string(level)};
  if (customLevel) {
    tile.view = customLevel(level);
    if (tile.view) pages.insert(tile.view);
  } else {
    platform::ButtonOptions button{"level" + std::to_string(level),
                                   load_.imagePrefix + levelSquareImage.value_or(""),
                                   std::nullopt,
                                   tileWidth,
                                   tileHeight,
                                   {},
                                   {}};
    if (open) {
      button.overFile = load_.imagePrefix + levelSquareImagePush;
      button.onRelease = [this, level](const platform::ButtonEvent&) {
        return onTileRelease(level);
      };
    }
    tile.view = platform::newButton(context_->display, context_->input, pages, std::move(button));
  }
  if (auto* view = tile.view.get()) {
    view->setPosition(left + column * (tileWidth + colSpace) - tileWidth / 2 - colSpace / 2,
                      top + row * (tileHeight + rowSpace) - tileHeight / 2 - rowSpace / 2);
  }
  makeTileExtras(pages, tile, open);
  tiles_.push_back(std::move(tile));
}

void LevelManager::makeTileExtras(platform::Group& pages, LevelTile& tile, bool open) {
  auto* view = tile.view.get();
  if (view == nullptr) return;
  platform::Display& display = context_->display;
  const double x = view->x(), y = view->y();
  const auto index = static_cast<std::size_t>(tile.levelNum - 1);
  if (showLevelNum && (open || showLevelNumTextWhenLocked)) {
    if (const auto entry = tileNums.find(tile.levelNum); entry != tileNums.end()) {
      tile.displayText = entry->second;
    }
    const std::string& text = tile.displayText;
    auto label =
        levelNumEmbossedFont
            ? display.newEmbossedText(pages, text, x, y, levelNumFontName, levelNumFontSize)
            : display.newText(pages, text, x, y, levelNumFontName, levelNumFontSize);
    if (label) {
      label->translate(levelNumTextXOffset, levelNumTextYOffset);
      label->setFill(levelNumFontColor);
    }
  }
  if (!open && lockImage) {
    if (auto lock = display.newImage(pages, load_.imagePrefix + *lockImage,
                                     platform::Vec2{lockWidth, lockHeight})) {
      lock->setPosition(x + lockOffsetX, y + lockOffsetY);
    }
  }
  if (starImage && open) {
    const double w = view->width(), h = view->height();
    const double stars = index < starsOnLevel.size() ? starsOnLevel[index] : 0;
    for (int s = 1; s <= maxStars; ++s) {
      const auto at = [s](const std::vector<double>& list) {
        return static_cast<std::size_t>(s - 1) < list.size() ? list[s - 1] : 0.0;
      };
      auto star = display.newImage(pages, load_.imagePrefix + *starImage,
                                   platform::Vec2{starWidth, starHeight});
      if (!star) continue;
      star->setPosition(x - w / 2 + s * w / (maxStars + 1) + starOffsetX + at(singleStarOffsetX),
                        y + h / 2 - starHeight / 2 + starOffsetY + at(singleStarOffsetY));
      if (stars < s) star->setAlpha(showMissingStar ? 0.3 : 0);
    }
  }
  if (showScore && (open || showScoreWhenLocked)) {
    const std::string text =
        scorePrefix.value_or("") + decimal(getLevelScore(tile.levelNum)) + scoreSuffix.value_or("");
    const std::string font = scoreFontName.value_or("");
    auto score = scoreEmbossedFont ? display.newEmbossedText(pages, text, 0, 0, font, scoreFontSize)
                                   : display.newText(pages, text, 0, 0, font, scoreFontSize);
    if (score) {
      score->setFill(scoreFontColor);
      score->setPosition(x + scoreTextXOffset,
                         y + view->height() / 2 + score->height() / 2 + scoreTextYOffset);
    }
  }
}

}  // namespace levelselect
