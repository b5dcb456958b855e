// One tile of the level-select grid: the tile itself, its number, its lock, its stars and its
// score text, in that order.

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include "levelselect/level_manager.hpp"
#include "levelselect/progress_codec.hpp"
#include "platform/widgets/button.hpp"

namespace levelselect {
namespace {

/// A number as it is usually written: whole numbers without a point, others to 14 digits.
std::string decimal(double value) {
  // The longest text has a sign, 14 digits, a point and a five-character exponent, 21 in all, so
  // it fits. From 1e14 on, the format switches to an exponent.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.14g", value);
  return text.data();
}

}  // namespace

// Keeps the tile's data on the view as texts, under the same keys that readFrom looks up; a key
// changed here must be changed there too.
void LevelTile::writeTo(platform::DisplayObject& view) const {
  view.setField("levelNum", std::to_string(levelNum));
  view.setField("gridPos.x", std::to_string(column));
  view.setField("gridPos.y", std::to_string(row));
  view.setField("displayText", displayText);
}

// The reverse of writeTo. Only the level number is required: a view without a readable one gives
// nothing, while a missing column or row becomes 0.
std::optional<LevelTile> LevelTile::readFrom(const platform::DisplayObject& view) {
  const auto whole = [&view](const char* key) -> std::optional<int> {
    const std::optional<std::string> text = view.field(key);
    int value = 0;
    if (!text) {
      return std::nullopt;
    }
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number that fits an int, so "12a", an empty text and an overflowing
    // one all count as missing.
    if (error != std::errc() || at != end) {
      return std::nullopt;
    }
    return value;
  };
  const std::optional<int> level = whole("levelNum");
  if (!level) {
    return std::nullopt;
  }
  return LevelTile{*level, whole("gridPos.x").value_or(0), whole("gridPos.y").value_or(0),
                   view.field("displayText").value_or(std::to_string(*level))};
}

void LevelManager::makeTile(platform::Group& pages, int level, int page, int row, int column) {
  // Decided once, when the tile is built. A lock changed later in the box does not alter this
  // tile's button or its extras.
  const bool open = isLevelOpen(settings.levelLocked, level);
  // The grid's left edge, with one column space shared between its two sides: 3 columns of 150
  // with 20 between take 510, so the edge lies 255 left of the centre. Each further page lies one
  // pageWidth to the right.
  const double left =
      load_.centerX + (page - 1) * load_.pageWidth + settings.gridOffsetX -
      (settings.numCols * settings.tileWidth + settings.numCols * settings.colSpace) / 2;
  const double top =
      load_.centerY + settings.gridOffsetY -
      (settings.numRows * settings.tileHeight + settings.numRows * settings.rowSpace) / 2;
  platform::Ref<platform::DisplayObject> view;
  if (settings.customLevel) {
    view = settings.customLevel(level);
    // The game's function may return no view for a level; nothing is then inserted or drawn.
    if (view) {
      pages.insert(view);
    }
  } else {
    platform::ButtonOptions button{"level" + std::to_string(level),
                                   load_.imagePrefix + settings.levelSquareImage.value_or(""),
                                   std::nullopt,
                                   settings.tileWidth,
                                   settings.tileHeight,
                                   {},
                                   {}};
    // A locked tile is a button with neither a pressed picture nor a release handler, so releasing
    // it starts nothing. The handler holds this manager's address, so the manager must outlive the
    // button.
    if (open) {
      button.overFile = load_.imagePrefix + settings.levelSquareImagePush;
      button.onRelease = [this](const platform::ButtonEvent& event) {
        return onTileRelease(event);
      };
    }
    view = platform::newButton(context_->display, context_->input, pages, std::move(button));
  }
  // A null view is added too, so tiles_ gets one entry for each call, whether or not something is
  // drawn.
  tiles_.push_back(view);
  auto* object = view.get();
  if (object == nullptr) {
    return;
  }
  // Rows and columns count from 1, and the position is the tile's centre. With tiles of 150 and
  // spaces of 20, column 1 lies at left + 170 - 75 - 10 = left + 85, and columns 1 to 3 at -170, 0
  // and 170 from the grid's centre.
  object->setPosition(left + column * (settings.tileWidth + settings.colSpace) -
                          settings.tileWidth / 2 - settings.colSpace / 2,
                      top + row * (settings.tileHeight + settings.rowSpace) -
                          settings.tileHeight / 2 - settings.rowSpace / 2);
  LevelTile tile{level, column, row, std::to_string(level)};
  // Comes after setPosition, since the extras are placed from the view's position, and before
  // writeTo, since it may replace displayText.
  makeTileExtras(pages, *object, tile, open);
  tile.writeTo(*object);
}

void LevelManager::makeTileExtras(platform::Group& pages, platform::DisplayObject& view,
                                  LevelTile& tile, bool open) {
  platform::Display& display = context_->display;
  // The extras go into the pages group beside the tile, not into it, so each one is placed in the
  // group's coordinates from these two values.
  const double x = view.x(), y = view.y();
  const auto index = static_cast<std::size_t>(tile.levelNum - 1);
  // The replacement from tileNums is looked up only when the text is shown; a locked tile without
  // text keeps its plain number as displayText.
  if (settings.showLevelNum && (open || settings.showLevelNumTextWhenLocked)) {
    if (const auto entry = settings.tileNums.find(tile.levelNum);
        entry != settings.tileNums.end()) {
      tile.displayText = entry->second;
    }
    const std::string& text = tile.displayText;
    auto label = settings.levelNumEmbossedFont
                     ? display.newEmbossedText(pages, text, x, y, settings.levelNumFontName,
                                               settings.levelNumFontSize)
                     : display.newText(pages, text, x, y, settings.levelNumFontName,
                                       settings.levelNumFontSize);
    if (label) {
      label->translate(settings.levelNumTextXOffset, settings.levelNumTextYOffset);
      label->setFill(settings.levelNumFontColor);
    }
  }
  if (!open && settings.lockImage) {
    if (auto lock = display.newImage(pages, load_.imagePrefix + *settings.lockImage,
                                     platform::Vec2{settings.lockWidth, settings.lockHeight})) {
      lock->setPosition(x + settings.lockOffsetX, y + settings.lockOffsetY);
    }
  }
  if (settings.starImage && open) {
    // The view's real size, not tileWidth, so the stars also spread over a custom tile of another
    // size.
    const double w = view.width(), h = view.height();
    const double stars = index < settings.starsOnLevel.size() ? settings.starsOnLevel[index] : 0;
    for (int s = 1; s <= settings.maxStars; ++s) {
      const auto at = [s](const std::vector<double>& list) {
        // An offset list shorter than maxStars gives 0 for the stars it does not reach.
        return static_cast<std::size_t>(s - 1) < list.size() ? list[s - 1] : 0.0;
      };
      auto star = display.newImage(pages, load_.imagePrefix + *settings.starImage,
                                   platform::Vec2{settings.starWidth, settings.starHeight});
      if (!star) {
        continue;
      }
      // The stars divide the width into maxStars + 1 equal parts: on a tile 150 wide, 3 stars lie
      // at -37.5, 0 and 37.5 from its centre. With a height of 140, a star height of 33 and an
      // offset of -12, they lie 41.5 below it.
      star->setPosition(x - w / 2 + s * w / (settings.maxStars + 1) + settings.starOffsetX +
                            at(settings.singleStarOffsetX),
                        y + h / 2 - settings.starHeight / 2 + settings.starOffsetY +
                            at(settings.singleStarOffsetY));
      // With 2 stars earned, the third is drawn at 0.3, or fully transparent when missing stars
      // are not shown. A value of 2.5 also leaves the third one faded.
      if (stars < s) {
        star->setAlpha(settings.showMissingStar ? 0.3 : 0);
      }
    }
  }
  if (settings.showScore && (open || settings.showScoreWhenLocked)) {
    // Read afresh from the box, unlike the stars above, which come from the settings. The level is
    // passed because the default would be the current level, not this tile's.
    const std::string text = settings.scorePrefix.value_or("") +
                             decimal(getLevelScore(tile.levelNum)) +
                             settings.scoreSuffix.value_or("");
    const std::string font = settings.scoreFontName.value_or("");
    auto score = settings.scoreEmbossedFont
                     ? display.newEmbossedText(pages, text, 0, 0, font, settings.scoreFontSize)
                     : display.newText(pages, text, 0, 0, font, settings.scoreFontSize);
    if (score) {
      score->setFill(settings.scoreFontColor);
      // Placed only now because the text's height is known once it exists: its centre goes half
      // that height below the tile's bottom edge.
      score->setPosition(x + settings.scoreTextXOffset,
                         y + view.height() / 2 + score->height() / 2 + settings.scoreTextYOffset);
    }
  }
}

}  // namespace levelselect
