// The paged grid of level tiles: every page built at once, side by side in one pages group.

#include <algorithm>
#include <string>

#include "levelselect/level_manager.hpp"

namespace levelselect {
namespace {

// An unknown or misspelt name falls through to None, so the scene still changes, just without an
// effect.
platform::Effect effectNamed(const std::string& name) {
  if (name == "fade") {
    return platform::Effect::Fade;
  }
  if (name == "zoomOutInFade") {
    return platform::Effect::ZoomOutInFade;
  }
  if (name == "slideDown") {
    return platform::Effect::SlideDown;
  }
  if (name == "slideUp") {
    return platform::Effect::SlideUp;
  }
  if (name == "slideRight") {
    return platform::Effect::SlideRight;
  }
  if (name == "fromLeft") {
    return platform::Effect::FromLeft;
  }
  return platform::Effect::None;
}

}  // namespace

LevelSelectSettings makeLevelSelectSettings(const std::string& fontGame) {
  LevelSelectSettings settings;
  settings.levelNumFontName = fontGame;
  return settings;
}

LevelManager::LevelManager(platform::Context& context, LevelSelectSettings record)
    : settings(std::move(record)), context_(&context) {
  const int perPage = settings.numCols * settings.numRows;
  settings.numPerPage = perPage;
  // Rounding up counts a partly filled last page: 20 levels at 15 a page make (20 + 14) / 15 = 2
  // pages. A grid without columns or rows gets 0 pages instead of a division by zero.
  settings.numPages = perPage > 0 ? (settings.totalLevels + perPage - 1) / perPage : 0;
  const platform::ContentMetrics& m = context.display.metrics();
  load_.centerX = m.centerX();
  load_.centerY = m.centerY();
  load_.originX = m.screenOriginX;
  load_.originY = m.screenOriginY;
  // The origin is taken off on both sides, so a negative one widens the page: a viewable width of
  // 480 with an origin of -40 gives 560, and rightEdge becomes -40 + 560 = 520.
  load_.pageWidth = m.viewableWidth - 2 * m.screenOriginX;
  load_.pageHeight = m.viewableHeight - 2 * m.screenOriginY;
  load_.rightEdge = m.screenOriginX + load_.pageWidth;
  load_.imagePrefix = settings.imagePrefix.value_or("");
  load_.soundPrefix = settings.audioPrefix.value_or("");
}

void LevelManager::init(platform::Group& group, std::optional<int> page) {
  // What an earlier init made belongs to its own group; none of it is this grid's.
  context_->tweens.cancel(slide_);
  // With slide_ empty, the next slideBy starts from the new pages' x and not from the old slide's
  // target.
  slide_ = {};
  prevArrow_ = {}, nextArrow_ = {}, swipeArea_ = {};
  if (settings.swipe) {
    makeSwipeArea(group);
  }
  loadProgress();
  // Without a remembered page the grid opens on the page asked for, or on the first, and the
  // page kept in memory follows it so that the arrows and paging act on the page on screen.
  if (page) {
    // A request for page 9 of 3 opens page 3. The inner max keeps the upper bound at 1 when there
    // are no pages, because std::clamp needs its bounds in order.
    settings.currentPage = std::clamp(*page, 1, std::max(settings.numPages, 1));
  } else if (!settings.rememberPage) {
    settings.currentPage = 1;
  }
  if (settings.backgroundImage) {
    const std::string file = load_.imagePrefix + *settings.backgroundImage;
    const platform::Vec2 size = imageSize(file);
    if (auto panel = context_->display.newImage(group, file, size)) {
      panel->setPosition(load_.centerX, load_.centerY + settings.backgroundOffset);
    }
  }
  const auto measure = [this](const std::optional<std::string>& file, double& w, double& h) {
    if (!file) {
      return;
    }
    const platform::Vec2 size = imageSize(load_.imagePrefix + *file);
    w = size.x, h = size.y;
  };
  // makeArrows places its images by these sizes, so measuring comes first. A setting without a
  // file keeps its configured size; a file whose size is not found sets it to 0 by 0.
  measure(settings.levelSquareImage, settings.tileWidth, settings.tileHeight);
  measure(settings.starImage, settings.starWidth, settings.starHeight);
  measure(settings.lockImage, settings.lockWidth, settings.lockHeight);
  measure(settings.prevImage, settings.prevWidth, settings.prevHeight);
  measure(settings.nextImage, settings.nextWidth, settings.nextHeight);
  if (auto pages = makeGrid()) {
    group.insert(pages);
  }
  if (settings.nextImage) {
    makeArrows(group);
  }
}

platform::Vec2 LevelManager::imageSize(const std::string& imagePath) {
  return context_->display.imageSize(imagePath).value_or(platform::Vec2{0, 0});
}

platform::Ref<platform::Group> LevelManager::makeGrid(std::optional<int> /*page*/) {
  tiles_.clear();
  pages_ = context_->display.newGroup(context_->display.stage());
  platform::Group& pages = *pages_.get();
  pages.setPosition(0, 0);
  int level = 0;
  for (int p = 1; p <= settings.numPages; ++p) {
    for (int r = 1; r <= settings.numRows; ++r) {
      for (int c = 1; c <= settings.numCols; ++c) {
        // The number goes up for every cell, so cells past totalLevels stay empty on the last
        // page.
        if (++level <= settings.totalLevels) {
          makeTile(pages, level, p, r, c);
        }
      }
    }
  }
  // Shifts the group to bring the current page into view: page 3 at a width of 560 puts x at
  // -1120.
  pages.setX(-(settings.currentPage - 1) * load_.pageWidth);
  return pages_;
}

bool LevelManager::onTileRelease(const platform::ButtonEvent& event) {
  const platform::DisplayObject* view = event.target.get();
  const std::optional<LevelTile> tile = view ? LevelTile::readFrom(*view) : std::nullopt;
  if (!tile) {
    return true;
  }
  if (settings.rememberPage) {
    savePage();
  }
  playSound(selectSound_);
  settings.currentLevel = tile->levelNum;
  settings.displayText = tile->displayText;
  // Resolved before beforeLeaving runs, so a hook that changes currentLevel or the scene settings
  // does not alter this destination; the effect and its time are read after the hook.
  const std::string scene = sceneFor(settings.currentLevel);
  if (settings.swipe) {
    if (auto* area = swipeArea_.get()) {
      area->removeListener(swipeListener_);
    }
  }
  if (settings.beforeLeaving) {
    settings.beforeLeaving();
  }
  context_->composer.gotoScene(scene,
                               {effectNamed(settings.sboardEffect), settings.sboardTime, {}, true});
  return true;
}

void LevelManager::playSound(platform::SoundId sound) {
  if (settings.audioOn && sound) {
    context_->audio.play(sound);
  }
}

// A scene named for the level wins over playScene, and that over the sequential name: a prefix of
// "level" makes level 7 "level7", no prefix makes it "7".
std::string LevelManager::sceneFor(int level) const {
  if (const auto named = settings.sceneNames.find(level); named != settings.sceneNames.end()) {
    return named->second;
  }
  if (settings.playScene) {
    return *settings.playScene;
  }
  return settings.sequentialScene.value_or("") + std::to_string(level);
}

bool LevelManager::anotherLevel(std::optional<int> level) const {
  return level.value_or(settings.currentLevel) + 1 <= settings.totalLevels;
}

void LevelManager::loadNextLevel(std::optional<int> level) {
  const int n = level.value_or(settings.currentLevel);
  if (!anotherLevel(n)) {
    return;
  }
  // Stored before the move, since goToLevel leaves currentLevel alone. Locks are not consulted
  // here, and after the last level neither the record nor the scene changes.
  settings.currentLevel = n + 1;
  goToLevel(settings.currentLevel);
}

void LevelManager::goToLevel(int level) {
  context_->composer.gotoScene(sceneFor(level),
                               {effectNamed(settings.sboardEffect), settings.sboardTime, {}, true});
}

}  // namespace levelselect
