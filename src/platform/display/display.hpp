#pragma once
// The display: the stage group, the content area's metrics, the drawing defaults, and the
// factory of every display object. It knows nothing of windows; the host hands it a Canvas to
// draw into (a window, or an off-screen surface for tests and screenshots).
//
// Each factory puts the new object into `parent` (in front of its earlier children) and returns
// a Ref. A file that cannot be read makes no object: the Ref is empty and one console line says
// which file. Each image file is decoded once and shared.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/objects.hpp"
#include "platform/display/pixel_limits.hpp"
#include "platform/display/sheet.hpp"

namespace platform {

class Canvas;
class TextureCache;
class Renderer;

/// Size and placement of the logical content area on the screen.
struct ContentMetrics {
  double contentWidth = 960;
  double contentHeight = 640;
  double screenOriginX = 0;  ///< top left of the visible screen, in content units
  double screenOriginY = 0;
  double viewableWidth = 960;
  double viewableHeight = 640;
  double scaleX = 1;  ///< content units per window pixel
  double scaleY = 1;

  [[nodiscard]] double centerX() const { return contentWidth / 2; }
  [[nodiscard]] double centerY() const { return contentHeight / 2; }
};

/// What new objects start with, and what the stage is cleared to.
struct DrawingDefaults {
  Color background{0, 0, 0, 1};
  double anchorX = 0.5;
  double anchorY = 0.5;
  bool wireframe = false;
};

class Display {
 public:
  /// assetsRoot is the folder that relative file names are read from; limits bound what the
  /// decoded pictures and each text's raster hold.
  explicit Display(std::filesystem::path assetsRoot, PixelLimits limits = {});
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  [[nodiscard]] Group& stage() { return *stage_; }
  [[nodiscard]] Ref<Group> stageRef() { return stage_; }
  [[nodiscard]] const ContentMetrics& metrics() const { return metrics_; }
  void setMetrics(const ContentMetrics& m) { metrics_ = m; }
  void setContentSize(double w, double h);
  [[nodiscard]] DrawingDefaults& defaults() { return defaults_; }
  void hideStatusBar() { statusBarHidden_ = true; }
  [[nodiscard]] bool statusBarHidden() const { return statusBarHidden_; }
  [[nodiscard]] const std::filesystem::path& assetsRoot() const { return assetsRoot_; }

  Ref<Group> newGroup(Group& parent);
  /// An image at the given content size, or at the file's natural size (that of the plain
  /// file, also when its @2x variant is drawn).
  Ref<Image> newImage(Group& parent, const std::string& file,
                      std::optional<Vec2> size = std::nullopt);
  /// The natural size of an image file, or nothing when it cannot be read.
  std::optional<Vec2> imageSize(const std::string& file);
  std::shared_ptr<ImageSheet> newImageSheet(const std::string& file, SheetFrames frames);
  /// A still image of one frame (1-based) of a sheet, at the frame's size.
  Ref<Image> newImageFromSheet(Group& parent, const std::shared_ptr<ImageSheet>& sheet, int frame);
  Ref<Sprite> newSprite(Group& parent, const std::shared_ptr<ImageSheet>& sheet,
                        std::vector<SpriteSequence> sequences);
  /// Rectangles and circles are placed by their anchor, which the defaults give.
  Ref<Rect> newRect(Group& parent, double x, double y, double w, double h);
  Ref<Rect> newRoundedRect(Group& parent, double x, double y, double w, double h, double radius);
  Ref<Circle> newCircle(Group& parent, double x, double y, double radius);
  /// A line from (x1, y1) to (x2, y2); further points are appended to it.
  Ref<Line> newLine(Group& parent, Vec2 from, Vec2 to);
  /// A polygon centred at (x, y) from vertices in any frame (they are recentred on their bounds).
  Ref<Polygon> newPolygon(Group& parent, double x, double y, std::vector<Vec2> vertices);
  /// An absent font or size is the platform's default one (Text::kDefaultFont, kDefaultSize).
  Ref<Text> newText(Group& parent, const std::string& text, double x, double y,
                    const std::optional<std::string>& font, std::optional<double> size);
  Ref<Text> newEmbossedText(Group& parent, const std::string& text, double x, double y,
                            const std::optional<std::string>& font, std::optional<double> size);

  /// Width and height of a text in content units, for layout.
  [[nodiscard]] Vec2 measureText(const std::string& text, const std::string& font, double size);

  /// Advances every sprite by one tick and frees the objects removed during it.
  void tick(double dtMs);
  /// The two halves of tick, for a host that runs other work between them.
  void advanceSprites(double dtMs);
  void freeRetired();
  /// Draws the stage into the canvas, skipping what lies off screen.
  void draw(Canvas& canvas);
  /// Binds the canvas that will draw before its first drawing, so that preloading makes the
  /// textures for it (each drawing binds its canvas too).
  void useCanvas(const Canvas& canvas);
  /// Decodes and uploads now what the subtree can draw (its hidden objects too: images, sheets
  /// of images and sprites, image fills), so that no picture of it is decoded when it first
  /// comes on screen. Texts are left to their drawing.
  void preload(const DisplayObject& root);
  /// The same for one image file; false when it cannot be read.
  bool preload(const std::string& file);
  /// What the last draw did: pictures and shapes drawn, and those skipped as off screen.
  struct DrawStats {
    int drawn = 0;
    int culled = 0;
  };
  [[nodiscard]] DrawStats lastDraw() const;
  /// Called by removed objects: keeps them alive until the end of the tick.
  void retire(std::shared_ptr<DisplayObject> object);
  [[nodiscard]] std::size_t liveObjects() const;
  /// Objects register here when made and leave when freed (for counts and sprite ticks).
  void track(DisplayObject& object);
  void untrack(DisplayObject& object);
  void trackSprite(Sprite& sprite);
  void untrackSprite(Sprite& sprite);

  [[nodiscard]] TextureCache& textures() { return *textures_; }

 private:
  template <class T, class... Args>
  Ref<T> make(Group& parent, Args&&... args);

  std::filesystem::path assetsRoot_;
  ContentMetrics metrics_;
  DrawingDefaults defaults_;
  bool statusBarHidden_ = false;
  std::shared_ptr<Group> stage_;
  std::unique_ptr<TextureCache> textures_;
  std::vector<std::shared_ptr<DisplayObject>> retired_;
  std::vector<DisplayObject*> tracked_;
  std::vector<Sprite*> sprites_;
  std::vector<Sprite*> spareSprites_;  // the storage of advanceSprites' snapshot
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform
