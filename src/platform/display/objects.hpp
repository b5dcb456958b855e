#pragma once
// The concrete kinds of display object. They are made through Display (display.hpp), which puts
// each into a parent group and returns a Ref to it.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/object.hpp"
#include "platform/display/sheet.hpp"

namespace platform {

struct ImageEntry;

/// A group draws its children in order, each later one in front. With anchorChildren false (the
/// default) the children keep their own positions and the group's anchor does nothing.
class Group : public DisplayObject {
 public:
  using DisplayObject::DisplayObject;
  /// Moves the object into this group, in front of its earlier children (or at index, 0 being the
  /// back), taking it out of any group that held it.
  void insert(const Ref<DisplayObject>& object);
  void insert(std::size_t index, const Ref<DisplayObject>& object);
  [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
  [[nodiscard]] Ref<DisplayObject> child(std::size_t index) const;
  [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& children() const {
    return children_;
  }
  [[nodiscard]] bool anchorChildren() const { return anchorChildren_; }
  void setAnchorChildren(bool a) { anchorChildren_ = a; }
  /// A group's size is that of the bounds of its children unless one is set here.
  void setContentSize(double w, double h);
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  /// The children's bounds in this group's coordinates (empty box at 0, 0 when none).
  [[nodiscard]] Bounds childBounds() const;

  // Used by DisplayObject when it is removed or moved elsewhere.
  std::shared_ptr<DisplayObject> detach(DisplayObject& child);
  void markRemoved() override;
  [[nodiscard]] Bounds localBox() const override;
  [[nodiscard]] Bounds boundsThrough(const Affine& toFrame) const override;
  /// Where the children's origin lies in the group's own coordinates: the origin itself, or,
  /// when the group anchors its children, minus the anchor point of their box.
  [[nodiscard]] Affine childTransform() const;

 private:
  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool anchorChildren_ = false;
  std::optional<Vec2> contentSize_;
};

/// A picture from a file or from one frame of a sheet, drawn at its content size.
class Image : public DisplayObject {
 public:
  Image(Display& display, std::string file, double w, double h)
      : DisplayObject(display), file_(std::move(file)), w_(w), h_(h) {}
  Image(Display& display, std::shared_ptr<ImageSheet> sheet, int frame, double w, double h)
      : DisplayObject(display), sheet_(std::move(sheet)), frame_(frame), w_(w), h_(h) {}
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w, h_ = h; }
  /// Multiplies the picture's colours; white leaves it unchanged.
  void setTint(Color c) { tint_ = c; }
  [[nodiscard]] Color tint() const { return tint_; }
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
  [[nodiscard]] int frame() const { return frame_; }
  /// The decoded file behind an image of a file (null for a sheet's frame); set by Display.
  [[nodiscard]] ImageEntry* entry() const { return entry_; }
  void setEntry(ImageEntry* e) { entry_ = e; }

 private:
  std::string file_;
  std::shared_ptr<ImageSheet> sheet_;
  int frame_ = 1;
  double w_, h_;
  Color tint_{};
  ImageEntry* entry_ = nullptr;
};

/// An animated image of a sheet, playing named sequences. It advances with the game's ticks.
class Sprite : public DisplayObject {
 public:
  Sprite(Display& display, std::shared_ptr<ImageSheet> sheet, std::vector<SpriteSequence> seqs);
  ~Sprite() override;
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  /// Selects a sequence by name and shows its first frame, stopped; an unknown name does nothing.
  void setSequence(const std::string& name);
  void play();
  void pause();
  /// Shows the n-th frame (1-based) of the current sequence.
  void setFrame(int n);
  [[nodiscard]] const std::string& sequence() const;
  [[nodiscard]] int frame() const { return frameInSequence_; }
  [[nodiscard]] int sheetFrame() const;
  [[nodiscard]] bool isPlaying() const { return playing_; }
  void setTint(Color c) { tint_ = c; }
  [[nodiscard]] Color tint() const { return tint_; }
  [[nodiscard]] const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
  /// Advances the animation by dt milliseconds; called once a tick by the display.
  void advance(double dtMs);

 private:
  [[nodiscard]] const SpriteSequence* current() const;
  std::shared_ptr<ImageSheet> sheet_;
  std::vector<SpriteSequence> sequences_;
  std::size_t currentIndex_ = 0;
  int frameInSequence_ = 1;
  double elapsedMs_ = 0;
  int loopsDone_ = 0;
  int framesBefore_ = 0;  // frames shown before elapsedMs_ started counting
  bool playing_ = false;
  Color tint_{};
};

class Rect : public Shape {
 public:
  Rect(Display& display, double w, double h, double cornerRadius = 0)
      : Shape(display), w_(w), h_(h), radius_(cornerRadius) {}
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w, h_ = h; }
  [[nodiscard]] double cornerRadius() const { return radius_; }

 private:
  double w_, h_, radius_;
};

class Circle : public Shape {
 public:
  Circle(Display& display, double radius) : Shape(display), radius_(radius) {}
  [[nodiscard]] double width() const override { return 2 * radius_; }
  [[nodiscard]] double height() const override { return 2 * radius_; }
  [[nodiscard]] double radius() const { return radius_; }

 private:
  double radius_;
};

/// Segments through points given relative to the line's position (its first point is 0, 0).
class Line : public Shape {
 public:
  Line(Display& display, std::vector<Vec2> points) : Shape(display), points_(std::move(points)) {
    setStrokeWidth(1);
  }
  void append(Vec2 point) { points_.push_back(point); }
  [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  /// A line is placed by its first point; its anchor does not move it.
  [[nodiscard]] Bounds localBox() const override;

 private:
  std::vector<Vec2> points_;
};

/// A closed outline, concave allowed, with vertices relative to its centre of bounds.
class Polygon : public Shape {
 public:
  Polygon(Display& display, std::vector<Vec2> vertices);
  [[nodiscard]] const std::vector<Vec2>& vertices() const { return vertices_; }
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  /// The outline cut into triangles, three vertex indices each.
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }

 private:
  std::vector<Vec2> vertices_;
  std::vector<int> triangles_;
};

enum class TextAlign { Left, Center, Right };

/// Text in a named font. It is rasterised only when it changes, at the window's pixel density.
/// An embossed text draws a highlight below and a shadow above it.
class Text : public Shape {
 public:
  /// What a text is made with when its maker names no font or size.
  static constexpr const char* kDefaultFont = "";
  static constexpr double kDefaultSize = 24;
  Text(Display& display, std::string text, std::string font, double size);
  ~Text() override;
  void setText(std::string text);
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] const std::string& font() const { return font_; }
  [[nodiscard]] double fontSize() const { return size_; }
  void setAlign(TextAlign a) { align_ = a; }
  [[nodiscard]] TextAlign align() const { return align_; }
  void setEmbossed(bool e) { embossed_ = e; }
  [[nodiscard]] bool embossed() const { return embossed_; }
  void setEmbossColors(Color highlight, Color shadow) { highlight_ = highlight, shadow_ = shadow; }
  [[nodiscard]] Color highlight() const { return highlight_; }
  [[nodiscard]] Color shadow() const { return shadow_; }
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  /// Bumped whenever the text, font or size changes, so the renderer knows to rasterise again.
  [[nodiscard]] unsigned revision() const { return revision_; }

 private:
  std::string text_, font_;
  double size_;
  TextAlign align_ = TextAlign::Center;
  bool embossed_ = false;
  Color highlight_{1, 1, 1, 1}, shadow_{0, 0, 0, 1};
  unsigned revision_ = 0;
  [[nodiscard]] const Vec2& measured() const;
  mutable unsigned measuredRevision_ = ~0u;
  mutable Vec2 measured_;
};

}  // namespace platform
