/*
 * Picks the day or dusk strips by the level's parity and moves them. The constructor puts both
 * copies of a strip at x 0; scroll() then shifts the first and places the second from it, so the
 * pair cannot drift apart.
 */
#include "screens/play/backdrop.hpp"

#include "screens/pictures.hpp"

namespace screens::play {
namespace {

constexpr std::array<double, 3> kSpeeds{10, 30, 90};

const std::array<pictures::Picture, 3>& stripsOf(int level) {
  return level % 2 == 0 ? pictures::kDayStrips : pictures::kDuskStrips;
}

}  // namespace

// Strips count from 1; at() throws std::out_of_range for 0 or 4.
std::string backdropFile(int level, int strip) {
  return stripsOf(level).at(static_cast<std::size_t>(strip - 1)).file;
}

Backdrop::Backdrop(platform::Display& display, platform::Group& parent, int level) {
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const pictures::Picture& look = stripsOf(level)[i];
    Strip& strip = strips_[i];
    strip.speed = kSpeeds[i];
    strip.width = look.width;
    for (auto* copy : {&strip.first, &strip.second}) {
      *copy = display.newImage(parent, look.file, platform::Vec2{look.width, look.height});
      if (auto* image = copy->get()) {
        image->setAnchor(0, 0);
        image->setPosition(0, 0);
      }
    }
  }
}

void Backdrop::scroll(double dt) {
  for (Strip& strip : strips_) {
    auto* first = strip.first.get();
    if (first == nullptr) {
      continue;
    }
    first->translate(-strip.speed * dt, 0);
    // With a width of 960, a first copy moved to -964 jumps to -4 and the second goes to 956.
    if (first->x() + strip.width < 0) {
      first->translate(strip.width, 0);
    }
    if (auto* second = strip.second.get()) {
      second->setX(first->x() + strip.width);
    }
  }
}

}  // namespace screens::play
