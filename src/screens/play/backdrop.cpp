#include "screens/play/backdrop.hpp"

namespace screens::play {
namespace {

constexpr double kStripWidth = 960;
constexpr double kStripHeight = 640;
constexpr std::array<double, 3> kSpeeds{10, 30, 90};

}  // namespace

std::string backdropFile(int level, int strip) {
  const char* mood = level % 2 == 0 ? "bgA" : "bgB";
  return std::string("images/") + mood + "_0" + std::to_string(strip) + ".png";
}

Backdrop::Backdrop(platform::Display& display, platform::Group& parent, int level) {
  for (std::size_t i = 0; i < strips_.size(); ++i) {
    const std::string file = backdropFile(level, static_cast<int>(i) + 1);
    Strip& strip = strips_[i];
    strip.speed = kSpeeds[i];
    for (auto* copy : {&strip.first, &strip.second}) {
      *copy = display.newImage(parent, file, platform::Vec2{kStripWidth, kStripHeight});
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
    if (first->x() + kStripWidth < 0) {
      first->translate(kStripWidth, 0);
    }
    if (auto* second = strip.second.get()) {
      second->setX(first->x() + kStripWidth);
    }
  }
}

}  // namespace screens::play
