// Image files: natural sizes, decoding once per variant, and textures for the drawing renderer.

#include "platform/display/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "platform/display/canvas.hpp"
#include "platform/files.hpp"

namespace platform {

namespace {

struct PixelSize {
  long long width = 0, height = 0;
};

/// A PNG's numbers are 32-bit, big-endian.
long long bigEndian32(const unsigned char* at) {
  return static_cast<long long>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

/// The size recorded in a PNG's header, so that sizing an image does not decode it; nothing
/// when the file does not start as a PNG does.
std::optional<PixelSize> pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    return std::nullopt;
  }
  static constexpr std::array<unsigned char, 8> kMagic = {0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kMagic.begin(), kMagic.end(), head.begin())) {
    return std::nullopt;
  }
  return PixelSize{bigEndian32(&head[16]), bigEndian32(&head[20])};
}

constexpr const char* kNotAPng = "it is not a PNG file";
constexpr const char* kCutShort = "it is cut short: a chunk runs past the end of the file";

/// Whether the chunks that follow the signature, as long as their lengths say, reach the end
/// chunk within the file. The image library reads on past the end of a file as though it went
/// on, and on some damaged files never stops.
bool chunksFit(const std::filesystem::path& file) {
  constexpr long long kSignature = 8, kFrame = 12;  // a chunk's length, type and check
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const long long size = in ? (long long)in.tellg() : 0;
  std::array<unsigned char, 8> head{};
  for (long long at = kSignature; at + kFrame <= size;) {
    in.seekg(at);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
      return false;
    }
    at += kFrame + bigEndian32(head.data());
    if (at > size) {
      return false;
    }
    if (std::equal(head.begin() + 4, head.end(), "IEND")) {
      return true;
    }
  }
  return false;
}

/// Why a picture of this size is not decoded; empty when it may be.
std::string sizeFault(PixelSize s) {
  if (s.width > 0 && s.height > 0 && s.width <= kMaxImageSide && s.height <= kMaxImageSide &&
      s.width * s.height <= kMaxImagePixels) {
    return "";
  }
  return "its header claims " + std::to_string(s.width) + " x " + std::to_string(s.height) +
         " pixels (at most " + std::to_string(kMaxImageSide) + " a side and " +
         std::to_string(kMaxImagePixels) + " in all)";
}

std::filesystem::path hiResPath(const std::filesystem::path& plain) {
  std::filesystem::path p = plain;
  p.replace_filename(plain.stem().string() + "@2x" + plain.extension().string());
  return p;
}

}  // namespace

TextureCache::TextureCache(std::filesystem::path assetsRoot, PixelLimits limits)
    : root_(std::move(assetsRoot)), limits_(limits) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "text: %s\n", TTF_GetError());
  }
}

TextureCache::~TextureCache() {
  dropTextures();
  for (auto& [file, e] : images_) {
    for (SDL_Surface* s : e->surface) {
      SDL_FreeSurface(s);
    }
  }
  for (auto& [size, f] : fonts_) {
    TTF_CloseFont(f);
  }
}

ImageEntry* TextureCache::image(const std::string& file) {
  auto it = images_.find(file);
  if (it == images_.end()) {
    auto e = std::make_unique<ImageEntry>();
    e->file = file;
    e->path[0] = root_ / file;
    e->path[1] = hiResPath(e->path[0]);
    std::error_code ec;
    e->has2x = std::filesystem::is_regular_file(e->path[1], ec);
    e->fault = admit(*e);
    // Named when first asked for: a level asks for a pill's picture once for every pill.
    if (!e->fault.empty()) {
      std::fprintf(stderr, "display: %s\n", e->fault.c_str());
    }
    it = images_.emplace(file, std::move(e)).first;
  }
  ImageEntry* e = it->second.get();
  return e->fault.empty() ? e : nullptr;
}

std::string TextureCache::admit(ImageEntry& e) {
  // A pipe or a folder is never opened: the one would wait for ever, the other fail unnamed.
  if (!notAFile(e.path[0]).empty()) {
    return "cannot read the image file " + e.file;
  }
  const auto size = pngSize(e.path[0]);
  if (std::string fault = size ? sizeFault(*size) : kNotAPng; !fault.empty()) {
    return "cannot load the image file " + e.file + ": " + fault;
  }
  e.width = int(size->width), e.height = int(size->height);
  // The variant that will be drawn decides whether the picture loads.
  const bool hiResDecoded = renderer_ && hiRes_ && e.has2x && decode(e, 1);
  if (!hiResDecoded && !decode(e, 0)) {
    return e.fault;
  }
  return "";
}

bool TextureCache::decode(ImageEntry& e, int variant) {
  if (e.surface[variant]) {
    return true;
  }
  if (e.failed[variant]) {
    return false;
  }
  e.failed[variant] = true;
  const auto size = pngSize(e.path[variant]);
  std::string fault = size ? sizeFault(*size) : kNotAPng;
  if (fault.empty() && !chunksFit(e.path[variant])) {
    fault = kCutShort;
  }
  bool overBudget = false;
  if (fault.empty()) {
    fault = charge(e, variant, size->width * size->height * kBytesPerPixel);
    overBudget = !fault.empty();
  }
  if (fault.empty()) {
    ++decodes_;
    // Decoded as a PNG only: the library would take any format it knows by its content, and
    // those go unchecked by the size in a PNG's header.
    if (SDL_RWops* file = SDL_RWFromFile(e.path[variant].string().c_str(), "rb")) {
      e.surface[variant] = IMG_LoadPNG_RW(file);
      SDL_RWclose(file);
    }
    if (e.surface[variant]) {
      e.failed[variant] = false;
      return true;
    }
    release(e, variant);
    fault = std::string("it does not decode (") + IMG_GetError() + ")";
  }
  const std::string file = variant == 0 ? e.file : hiResPath(e.file).string();
  if (variant == 0 && overBudget) {
    e.failed[1] = true;  // its @2x variant, four times as large, would pass the budget too
  }
  if (variant == 1 || overBudget) {
    // A picture past the budget keeps its entry, and so its size, and draws nothing.
    std::fprintf(stderr, "display: cannot load the image file %s: %s; %s\n", file.c_str(),
                 fault.c_str(), variant == 1 ? "the plain file is drawn" : "it is drawn empty");
  } else {
    e.fault = "cannot load the image file " + file + ": " + fault;
  }
  return false;
}

SDL_Texture* TextureCache::texture(ImageEntry& e, bool hiRes, bool* usedHiRes) {
  int v = hiRes && e.has2x && !e.failed[1] ? 1 : 0;
  if (!e.texture[v] && renderer_) {
    if (!decode(e, v) && v == 1) {
      v = 0;
    }
    if (!e.texture[v] && decode(e, v)) {
      upload(e, v);
    }
  }
  if (usedHiRes) {
    *usedHiRes = v == 1;
  }
  return e.texture[v];
}

SDL_Texture* TextureCache::white() {
  if (white_ || !renderer_) {
    return white_;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    return nullptr;
  }
  SDL_FillRect(s, nullptr, 0xffffffff);
  white_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  return white_;
}

bool TextureCache::preload(ImageEntry& e) {
  if (renderer_) {
    return texture(e, hiRes_) != nullptr;
  }
  return decode(e, 0);
}

void TextureCache::useCanvas(const Canvas& canvas) {
  hiRes_ = canvas.drawsHiRes();
  const std::weak_ptr<const void> life = canvas.lifetime();
  const bool same = !rendererLife_.owner_before(life) && !life.owner_before(rendererLife_);
  if (same && !rendererLife_.expired()) {
    return;
  }
  dropTextures();
  renderer_ = canvas.renderer();
  rendererLife_ = life;
}

void TextureCache::dropTextures() {
  // A renderer that is gone took its textures with it; only a living one's are destroyed here.
  const bool alive = !rendererLife_.expired();
  for (auto& [file, e] : images_) {
    for (int v = 0; v < 2; ++v) {
      if (e->texture[v] && alive) {
        SDL_DestroyTexture(e->texture[v]);
      }
      e->texture[v] = nullptr;
      if (!e->surface[v]) {
        release(*e, v);
      }
    }
  }
  for (auto& [text, r] : texts_) {
    if (r.texture && alive) {
      SDL_DestroyTexture(r.texture);
    }
  }
  texts_.clear();
  if (white_ && alive) {
    SDL_DestroyTexture(white_);
  }
  white_ = nullptr;
  renderer_ = nullptr;
}

}  // namespace platform
