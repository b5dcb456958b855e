// Turning the grid's pages: two arrows at the screen's sides and a swipe across the screen.

#include <cmath>

#include "levelselect/level_manager.hpp"

namespace levelselect {

void LevelManager::makeSwipeArea(platform::Group& group) {
  swipeArea_ = context_->display.newRect(group, load_.centerX, load_.centerY, load_.pageWidth,
                                         load_.pageHeight);
  if (auto* area = swipeArea_.get()) {
    // Almost transparent, so the area takes touches across the page without being noticed.
    area->setAlpha(0.01);
    area->setHitTestable(true);
    // The id is kept so that onTileRelease can remove this listener once a level is chosen.
    swipeListener_ = area->addTouchListener(
        [this](const platform::TouchEvent& event) { return onSwipe(event); });
  }
}

void LevelManager::makeArrows(platform::Group& group) {
  platform::Display& display = context_->display;
  prevArrow_ = display.newImage(group, load_.imagePrefix + settings.prevImage.value_or(""),
                                platform::Vec2{settings.prevWidth, settings.prevHeight});
  if (auto* prev = prevArrow_.get()) {
    prev->setPosition(load_.originX + settings.prevWidth / 2 + settings.prevOffsetX,
                      load_.centerY + settings.prevOffsetY);
    prev->addTapListener([this](const platform::TapEvent&) { return prevPage(); });
  }
  nextArrow_ = display.newImage(group, load_.imagePrefix + *settings.nextImage,
                                platform::Vec2{settings.nextWidth, settings.nextHeight});
  if (auto* next = nextArrow_.get()) {
    next->setPosition(load_.rightEdge - settings.nextWidth / 2 + settings.nextOffsetX,
                      load_.centerY + settings.nextOffsetY);
    next->addTapListener([this](const platform::TapEvent&) { return nextPage(); });
  }
  showArrows();
}

void LevelManager::hideArrows() {
  if (auto* prev = prevArrow_.get()) {
    prev->setVisible(false);
  }
  if (auto* next = nextArrow_.get()) {
    next->setVisible(false);
  }
}

// The first page has no arrow back and the last none forward; a single page or an empty grid shows
// neither.
void LevelManager::showArrows() {
  if (auto* prev = prevArrow_.get()) {
    prev->setVisible(settings.currentPage != 1);
  }
  if (auto* next = nextArrow_.get()) {
    next->setVisible(settings.currentPage < settings.numPages);
  }
}

void LevelManager::slideToNextPage() { slideBy(-load_.pageWidth); }

void LevelManager::slideToPrevPage() { slideBy(load_.pageWidth); }

/// A slide started during another goes on from where that one was heading, so the pages never
/// come to rest off a page boundary.
void LevelManager::slideBy(double dx) {
  hideArrows();
  auto* pages = pages_.get();
  if (pages == nullptr) {
    return;
  }
  // With pages 560 wide, a second step forward while the first is passing x = -200 starts from
  // that slide's target, -560, and ends at -1120, not at -760. slide_ is tested here, before the
  // cancel and the new slide below.
  const double from = slide_ ? slideTarget_ : pages->x();
  context_->tweens.cancel(slide_);
  slideTarget_ = from + dx;
  platform::TweenOptions options;
  options.timeMs = settings.slideTime;
  options.onComplete = [this] {
    // Emptying slide_ makes the next slideBy measure from the pages' real x again. The arrows then
    // return according to currentPage, which nextPage and prevPage change before they slide.
    slide_ = {};
    showArrows();
  };
  platform::TweenProps props;
  props.x = slideTarget_;
  slide_ = context_->tweens.to(pages_, props, std::move(options));
}

bool LevelManager::prevPage() {
  if (settings.currentPage > 1) {
    --settings.currentPage;
    slideToPrevPage();
    playSound(prevPageSound_);
  }
  return true;
}

bool LevelManager::nextPage() {
  if (settings.currentPage < settings.numPages) {
    ++settings.currentPage;
    slideToNextPage();
    playSound(nextPageSound_);
  }
  return true;
}

// Judges the swipe by its longer axis; a tie counts as vertical. Moving from (300, 100) to (180,
// 140) is 120 across against 40 down, hence "left" if minSwipeDistance is below 120 and "none"
// otherwise, since the distance must be exceeded. Without a tracked touch the result is empty.
std::optional<std::string> LevelManager::swipeDirection() const {
  if (!swipe_.tracking) {
    return std::nullopt;
  }
  const platform::Vec2 s = swipe_.start, e = swipe_.end;
  if (std::abs(s.x - e.x) > std::abs(s.y - e.y)) {
    if (s.x > e.x) {
      return s.x - e.x > settings.minSwipeDistance ? "left" : "none";
    }
    return e.x - s.x > settings.minSwipeDistance ? "right" : "none";
  }
  if (s.y > e.y) {
    return s.y - e.y > settings.minSwipeDistance ? "up" : "none";
  }
  return e.y - s.y > settings.minSwipeDistance ? "down" : "none";
}

bool LevelManager::onSwipe(const platform::TouchEvent& event) {
  if (event.phase == platform::TouchPhase::Began) {
    swipe_.tracking = true;
    swipe_.start = {event.x, event.y};
  } else if (event.phase == platform::TouchPhase::Ended) {
    swipe_.end = {event.x, event.y};
    // Needs the end point just stored and tracking still set. An Ended without a Began gives an
    // empty result, which equals neither direction, so no page turns.
    const std::optional<std::string> direction = swipeDirection();
    if (direction == "left") {
      nextPage();
    }
    if (direction == "right") {
      prevPage();
    }
    swipe_.tracking = false;
  }
  return false;
}

}  // namespace levelselect
