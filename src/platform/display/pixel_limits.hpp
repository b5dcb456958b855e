#pragma once
// The bounds on the pixels that a display decodes and rasterises: the largest picture, the
// budget of all pictures together and the largest raster of one text.

namespace platform {

/// The largest picture decoded: as many pixels a side as a level may size a sheet, and at most
/// 256 MiB of pixels at four bytes each.
inline constexpr int kMaxImageSide = 16384;
inline constexpr long long kMaxImagePixels = 1LL << 26;
inline constexpr long long kBytesPerPixel = 4;

/// The budget of all decoded pictures together, in bytes of pixels. The shipped pictures come to
/// 185 MiB with both variants of every one (148 MiB at @2x); 384 MiB holds them twice over, and
/// one picture at the largest size with half as much again beside it.
inline constexpr long long kPictureBudget = 384LL << 20;
/// The largest raster of one text: as many pixels a side as a picture, and at most 64 MiB of
/// pixels (one line of about 44 letters at the largest font size a level may ask for).
inline constexpr long long kMaxTextPixels = 1LL << 24;

/// What the pictures and the texts of a display may hold.
struct PixelLimits {
  long long pictureBytes = kPictureBudget;
  long long textPixels = kMaxTextPixels;
};

}  // namespace platform
