// Fonts and texts: one typeface file, opened per pixel size; each text rasterised white at the
// canvas's density, once per change.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/display/objects.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/printable.hpp"

#ifndef ROOFTOP_FONT_FILE
#define ROOFTOP_FONT_FILE ""
#endif

namespace platform {

std::filesystem::path fontFile(const std::string& /*name*/) {
  // Every name the game uses ("Bebas", "BEBAS", or none) is the one typeface shipped with it.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "fonts" / "Bebas.otf";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside, ec)) {
      return beside;
    }
  }
  return ROOFTOP_FONT_FILE;
}

TTF_Font* TextureCache::font(const std::string& name, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) {
    return it->second;
  }
  const std::filesystem::path file = fontFile(name);
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!f) {
    std::fprintf(stderr, "display: cannot open the font %s: %s\n", file.string().c_str(),
                 TTF_GetError());
  }
  return fonts_.emplace(pixelSize, f).first->second;
}

namespace {

/// Width of the widest line and height of all lines, in the font's pixels.
SDL_Point measureLines(TTF_Font* f, const std::string& text) {
  int widest = 0, lines = 0;
  std::string line;
  std::string_view rest = text;
  while (true) {
    const std::size_t nl = rest.find('\n');
    // The last line ends where the text does and is measured in place; the others are copied
    // to end them. A text of one line, as most are, is measured without allocating.
    const char* start = text.c_str() + (text.size() - rest.size());
    if (nl != std::string_view::npos) {
      line.assign(rest.substr(0, nl));
      start = line.c_str();
    }
    int w = 0, h = 0;
    if (*start != '\0') {
      TTF_SizeUTF8(f, start, &w, &h);
    }
    widest = std::max(widest, w);
    ++lines;
    if (nl == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(nl + 1);
  }
  return {widest, TTF_FontHeight(f) + (lines - 1) * TTF_FontLineSkip(f)};
}

/// The first letters of a text, as a console line may quote them.
std::string textStart(const std::string& text) {
  constexpr std::size_t kQuoted = 24;
  if (text.size() <= kQuoted) {
    return printable(text);
  }
  std::size_t end = kQuoted;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
    --end;  // not inside a letter's bytes
  }
  return printable(text.substr(0, end)) + "...";
}

int wrapAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Vec2 TextureCache::measure(const std::string& text, const std::string& fontName, double size) {
  TTF_Font* f = font(fontName, static_cast<int>(std::lround(size)));
  if (!f) {
    return {0, size};
  }
  const SDL_Point p = measureLines(f, text);
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

const TextRaster& TextureCache::text(const Text& t, double pixelScale) {
  TextRaster& r = texts_[&t];
  if (r.revision == t.revision() && r.scale == pixelScale && (r.texture || r.width == 0)) {
    return r;
  }
  if (r.texture) {
    SDL_DestroyTexture(r.texture);
  }
  r = TextRaster{nullptr, t.revision(), pixelScale, 0, 0};
  TTF_Font* f = font(t.font(), static_cast<int>(std::lround(t.fontSize() * pixelScale)));
  if (!f || t.text().empty() || !renderer_) {
    return r;
  }
  // The raster is as large as the lines measure, and is bounded before any of it is made.
  const SDL_Point size = measureLines(f, t.text());
  if (size.x == 0) {
    return r;  // only line breaks: nothing to draw
  }
  std::string fault = rasterFault(size.x, size.y);
  if (fault.empty()) {
    fault = render(r, f, t);
  }
  if (!fault.empty()) {
    std::fprintf(stderr, "display: cannot draw the text \"%s\": %s\n", textStart(t.text()).c_str(),
                 fault.c_str());
  }
  return r;
}

std::string TextureCache::rasterFault(long long width, long long height) const {
  if (width <= kMaxImageSide && height <= kMaxImageSide && width * height <= limits_.textPixels) {
    return "";
  }
  return "its raster would be " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels (at most " + std::to_string(kMaxImageSide) + " a side and " +
         std::to_string(limits_.textPixels) + " in all)";
}

std::string TextureCache::render(TextRaster& r, TTF_Font* f, const Text& t) {
  ++textRasters_;
  TTF_SetFontWrappedAlign(f, wrapAlign(t.align()));
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t.text().c_str(), {255, 255, 255, 255}, 0);
  if (!s) {
    return std::string("it does not render (") + TTF_GetError() + ")";
  }
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (!r.texture) {
    return std::string("its texture cannot be made (") + SDL_GetError() + ")";
  }
  SDL_QueryTexture(r.texture, nullptr, nullptr, &r.width, &r.height);
  SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  return "";
}

void TextureCache::forgetText(const Text& t) {
  auto it = texts_.find(&t);
  if (it == texts_.end()) {
    return;
  }
  if (it->second.texture && !rendererLife_.expired()) {
    SDL_DestroyTexture(it->second.texture);
  }
  texts_.erase(it);
}

}  // namespace platform
