// What the decoded pictures hold: each variant charged to the budget from its header before it
// is decoded, and held once, by its surface until the upload and by its texture after.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/display/texture_cache.hpp"

namespace platform {

namespace {

constexpr long long kMiB = 1LL << 20;

std::string amount(long long bytes) {
  return bytes >= kMiB ? std::to_string((bytes + kMiB / 2) / kMiB) + " MiB"
                       : std::to_string(bytes) + " bytes";
}

}  // namespace

std::string TextureCache::charge(ImageEntry& e, int variant, long long bytes) {
  if (e.charged[variant] > 0) {
    return "";
  }
  if (pictureBytes_ + bytes > limits_.pictureBytes) {
    return "its " + amount(bytes) + " of pixels would pass the budget of " +
           amount(limits_.pictureBytes) + " for all pictures, of which " + amount(pictureBytes_) +
           " are taken";
  }
  pictureBytes_ += bytes;
  e.charged[variant] = bytes;
  return "";
}

void TextureCache::release(ImageEntry& e, int variant) {
  pictureBytes_ -= e.charged[variant];
  e.charged[variant] = 0;
}

void TextureCache::upload(ImageEntry& e, int variant) {
  e.texture[variant] = SDL_CreateTextureFromSurface(renderer_, e.surface[variant]);
  if (e.texture[variant]) {
    ++fileTextures_;
    SDL_SetTextureScaleMode(e.texture[variant], SDL_ScaleModeLinear);
  } else {
    e.failed[variant] = true;
    std::fprintf(stderr, "display: cannot make a texture of the image file %s%s: %s\n",
                 e.file.c_str(), variant == 1 ? " (its @2x variant)" : "", SDL_GetError());
  }
  // The texture holds the pixels; nothing reads a surface once it is uploaded, and the other
  // variant's is decoded again should a canvas ever draw it.
  freeSurfaces(e);
}

void TextureCache::freeSurfaces(ImageEntry& e) {
  for (int v = 0; v < 2; ++v) {
    SDL_FreeSurface(e.surface[v]);
    e.surface[v] = nullptr;
    if (!e.texture[v]) {
      release(e, v);
    }
  }
}

long long TextureCache::surfaceBytes() const {
  long long bytes = 0;
  for (const auto& [file, e] : images_) {
    for (const SDL_Surface* s : e->surface) {
      bytes += s ? static_cast<long long>(s->pitch) * s->h : 0;
    }
  }
  return bytes;
}

}  // namespace platform
