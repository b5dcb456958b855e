#pragma once
// Every decoded picture and rasterised text of a display. An image file is decoded once, by
// variant (the plain file and its @2x twin), and kept as a surface; textures are made from the
// surfaces for the renderer that draws, and made again when another renderer takes over, since
// a texture belongs to the renderer that made it. A picture can be preloaded: decoded, and
// uploaded when a canvas is bound, before its first drawing. Texts are rasterised per object,
// again only when their revision or the pixel scale changes.
//
// Pictures are PNG files. One loads only when it decodes: the first time it is asked for, the
// variant that the bound canvas draws is decoded (the plain file while none is bound); its
// natural size is the plain file's header's. One whose header claims more pixels than
// `kMaxImageSide` a side or `kMaxImagePixels` in all is refused unread, since decoding it could
// exhaust memory or overflow the image library's offsets. A picture that cannot be loaded gives
// no entry and, the first time it is asked for, one console line naming the file and the fault,
// as a missing file does; a faulty @2x variant is named once and the plain file drawn instead.
//
// The decoded pictures together hold at most a budget of pixels, counted from each file's header
// before it is decoded. A picture is held once: its surface is freed as soon as its texture is
// made (another renderer decodes the file again), so a variant is charged while a surface or a
// texture holds it. A picture that would pass the budget is named once, keeps its natural size
// and draws nothing; an @2x variant that would pass it gives way to the plain file. A text's
// raster is bounded too, from the font's measure before it is rendered; one past the bound is
// named and not drawn.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/display/geometry.hpp"
#include "platform/display/pixel_limits.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier,modernize-use-using)

namespace platform {

class Canvas;
class Text;

/// One image file. Index 0 is the plain file, 1 its @2x variant.
struct ImageEntry {
  std::string file;  ///< as asked for, below the assets
  std::array<std::filesystem::path, 2> path;
  int width = 0;  ///< natural size: the plain file's pixels
  int height = 0;
  bool has2x = false;
  std::array<bool, 2> failed{};
  std::array<SDL_Surface*, 2> surface{};
  std::array<SDL_Texture*, 2> texture{};
  std::array<long long, 2> charged{};  ///< bytes held against the budget, by variant
  std::string fault;                   ///< why the picture cannot be loaded; empty when it can
};

/// A text's pixels at one pixel scale, white on clear (the fill colour is a colour mod).
struct TextRaster {
  SDL_Texture* texture = nullptr;
  unsigned revision = 0;
  double scale = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsRoot, PixelLimits limits = {});
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The entry of a file, with its natural size, or null when it cannot be read or decoded (and
  /// then, the first time, a line naming the file).
  ImageEntry* image(const std::string& file);
  /// The texture to draw an entry with on the current renderer; hiRes prefers the @2x variant.
  /// Sets `usedHiRes` to which one it gives. Null when neither can be decoded.
  SDL_Texture* texture(ImageEntry& entry, bool hiRes, bool* usedHiRes = nullptr);
  /// A 1 x 1 white texture: shapes drawn through it take the texture's blend modes, which the
  /// software renderer applies to textured geometry only.
  SDL_Texture* white();
  /// Binds the cache to the canvas that draws, dropping the textures made for another one.
  void useCanvas(const Canvas& canvas);
  /// Decodes the variant that the bound canvas draws and makes its texture now (only decodes
  /// the plain file while no canvas is bound). False when neither variant can be decoded.
  bool preload(ImageEntry& entry);

  /// The text's raster for the current renderer at the given scale, made when out of date.
  const TextRaster& text(const Text& text, double pixelScale);
  void forgetText(const Text& text);
  /// Width and height in content units of the text at the font size.
  Vec2 measure(const std::string& text, const std::string& font, double size);

  [[nodiscard]] int decodes() const { return decodes_; }
  /// Textures made from decoded files (texts and the white texture aside).
  [[nodiscard]] int fileTextures() const { return fileTextures_; }
  [[nodiscard]] int textRasters() const { return textRasters_; }
  /// Bytes of pixels that the pictures hold, in surfaces and textures together.
  [[nodiscard]] long long pictureBytes() const { return pictureBytes_; }
  /// Of those, the bytes of decoded surfaces that wait for their upload.
  [[nodiscard]] long long surfaceBytes() const;

 private:
  bool decode(ImageEntry& entry, int variant);
  /// Charges a variant of this many bytes to the budget; why not, when it would pass it.
  std::string charge(ImageEntry& entry, int variant, long long bytes);
  void release(ImageEntry& entry, int variant);
  /// Makes the texture of a decoded variant, and frees what the texture now holds.
  void upload(ImageEntry& entry, int variant);
  /// Frees the decoded surfaces of an entry, and the charges that no texture holds.
  void freeSurfaces(ImageEntry& entry);
  /// Why a text's raster of this many pixels is not made; empty when it may be.
  [[nodiscard]] std::string rasterFault(long long width, long long height) const;
  /// Renders a text into its raster; why not, when it cannot be made.
  std::string render(TextRaster& raster, TTF_Font* font, const Text& text);
  /// Why a new entry's picture cannot be loaded: its size read, the drawn variant decoded.
  std::string admit(ImageEntry& entry);
  TTF_Font* font(const std::string& name, int pixelSize);
  void dropTextures();

  std::filesystem::path root_;
  PixelLimits limits_;
  SDL_Renderer* renderer_ = nullptr;
  std::weak_ptr<const void> rendererLife_;  // expires with the canvas, and its textures with it
  std::map<std::string, std::unique_ptr<ImageEntry>> images_;
  std::map<const Text*, TextRaster> texts_;
  std::map<int, TTF_Font*> fonts_;
  SDL_Texture* white_ = nullptr;
  bool hiRes_ = false;  // whether the bound canvas draws @2x variants
  int decodes_ = 0;
  int fileTextures_ = 0;
  int textRasters_ = 0;
  long long pictureBytes_ = 0;
};

/// The typeface file for a font name: the one beside the program, else the build's default.
std::filesystem::path fontFile(const std::string& name);

}  // namespace platform
