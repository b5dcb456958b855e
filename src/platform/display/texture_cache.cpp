// Image files: natural sizes, decoding once per variant, and textures for the drawing renderer.

#include "platform/display/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "platform/display/canvas.hpp"
#include "platform/files.hpp"

namespace platform {

namespace {

/// The size recorded in a PNG's header, so that sizing an image does not decode it.
bool pngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr std::array<unsigned char, 8> kMagic = {0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kMagic.begin(), kMagic.end(), head.begin())) return false;
  auto be32 = [&](int at) {
    return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
           int(head[at + 3]);
  };
  w = be32(16), h = be32(20);
  return w > 0 && h > 0;
}

std::filesystem::path hiResPath(const std::filesystem::path& plain) {
  std::filesystem::path p = plain;
  p.replace_filename(plain.stem().string() + "@2x" + plain.extension().string());
  return p;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) std::fprintf(stderr, "text: %s\n", TTF_GetError());
}

TextureCache::~TextureCache() {
  dropTextures();
  for (auto& [file, e] : images_)
    for (SDL_Surface* s : e->surface) SDL_FreeSurface(s);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

ImageEntry* TextureCache::image(const std::string& file) {
  auto it = images_.find(file);
  if (it == images_.end()) {
    auto e = std::make_unique<ImageEntry>();
    e->path[0] = root_ / file;
    e->path[1] = hiResPath(e->path[0]);
    std::error_code ec;
    e->has2x = std::filesystem::is_regular_file(e->path[1], ec);
    // A pipe or a folder is never opened: the one would wait for ever, the other fail unnamed.
    const bool isFile = notAFile(e->path[0]).empty();
    if (isFile && !pngSize(e->path[0], e->width, e->height) && decode(*e, 0))
      e->width = e->surface[0]->w, e->height = e->surface[0]->h;
    it = images_.emplace(file, std::move(e)).first;
  }
  ImageEntry* e = it->second.get();
  if (e->width > 0) return e;
  std::fprintf(stderr, "display: cannot read the image file %s\n", file.c_str());
  return nullptr;
}

bool TextureCache::decode(ImageEntry& e, int variant) {
  if (e.surface[variant]) return true;
  if (e.failed[variant]) return false;
  ++decodes_;
  e.surface[variant] = IMG_Load(e.path[variant].string().c_str());
  e.failed[variant] = e.surface[variant] == nullptr;
  return !e.failed[variant];
}

SDL_Texture* TextureCache::texture(ImageEntry& e, bool hiRes, bool* usedHiRes) {
  int v = hiRes && e.has2x && !e.failed[1] ? 1 : 0;
  if (!e.texture[v] && renderer_) {
    if (!decode(e, v) && v == 1) v = 0;
    if (!e.texture[v] && decode(e, v)) {
      e.texture[v] = SDL_CreateTextureFromSurface(renderer_, e.surface[v]);
      if (e.texture[v]) {
        ++fileTextures_;
        SDL_SetTextureScaleMode(e.texture[v], SDL_ScaleModeLinear);
      }
    }
  }
  if (usedHiRes) *usedHiRes = v == 1;
  return e.texture[v];
}

SDL_Texture* TextureCache::white() {
  if (white_ || !renderer_) return white_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0xffffffff);
  white_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  return white_;
}

bool TextureCache::preload(ImageEntry& e) {
  if (renderer_) return texture(e, hiRes_) != nullptr;
  return decode(e, 0);
}

void TextureCache::useCanvas(const Canvas& canvas) {
  hiRes_ = canvas.drawsHiRes();
  const std::weak_ptr<const void> life = canvas.lifetime();
  const bool same = !rendererLife_.owner_before(life) && !life.owner_before(rendererLife_);
  if (same && !rendererLife_.expired()) return;
  dropTextures();
  renderer_ = canvas.renderer();
  rendererLife_ = life;
}

void TextureCache::dropTextures() {
  // A renderer that is gone took its textures with it; only a living one's are destroyed here.
  const bool alive = !rendererLife_.expired();
  for (auto& [file, e] : images_)
    for (SDL_Texture*& t : e->texture) {
      if (t && alive) SDL_DestroyTexture(t);
      t = nullptr;
    }
  for (auto& [text, r] : texts_)
    if (r.texture && alive) SDL_DestroyTexture(r.texture);
  texts_.clear();
  if (white_ && alive) SDL_DestroyTexture(white_);
  white_ = nullptr;
  renderer_ = nullptr;
}

}  // namespace platform
