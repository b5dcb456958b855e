// Fonts and texts: one typeface file, opened per pixel size; each text rasterised white at the
// canvas's density, once per change.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/display/objects.hpp"
#include "platform/display/texture_cache.hpp"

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
    line.assign(rest.substr(0, nl));
    int w = 0, h = 0;
    if (!line.empty()) {
      TTF_SizeUTF8(f, line.c_str(), &w, &h);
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
  ++textRasters_;
  TTF_SetFontWrappedAlign(f, wrapAlign(t.align()));
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, t.text().c_str(), {255, 255, 255, 255}, 0);
  if (!s) {
    return r;
  }
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.width = s->w, r.height = s->h;
  SDL_FreeSurface(s);
  if (r.texture) {
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  }
  return r;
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
