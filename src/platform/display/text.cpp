// Text objects: their string and their measured size, remeasured only when the text changes.

#include "platform/display/display.hpp"
#include "platform/display/objects.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

Text::Text(Display& display, std::string text, std::string font, double size)
    : Shape(display), text_(std::move(text)), font_(std::move(font)), size_(size) {}

// The texture cache keys rasters by the text's address, so an entry left behind could be taken for
// that of a later text at the same address.
Text::~Text() { display().textures().forgetText(*this); }

void Text::setText(std::string text) {
  // Setting the same string keeps the revision, so neither the measurement nor the raster is
  // redone.
  if (text == text_) {
    return;
  }
  text_ = std::move(text);
  ++revision_;
}

const Vec2& Text::measured() const {
  if (measuredRevision_ != revision_) {
    measured_ = display().measureText(text_, font_, size_);
    measuredRevision_ = revision_;
  }
  return measured_;
}

double Text::width() const { return measured().x; }

double Text::height() const { return measured().y; }

}  // namespace platform
