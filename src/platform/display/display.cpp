// The display: the stage, the factory of every object, the tick, and object bookkeeping.

#include "platform/display/display.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/display/canvas.hpp"
#include "platform/display/loaded_sheet.hpp"
#include "platform/display/renderer.hpp"
#include "platform/display/texture_cache.hpp"

namespace platform {

Display::Display(std::filesystem::path assetsRoot, PixelLimits limits)
    : assetsRoot_(std::move(assetsRoot)),
      textures_(std::make_unique<TextureCache>(assetsRoot_, limits)) {
  // Made here, not in the initialiser list, because objects register with tracked_.
  stage_ = std::make_shared<Group>(*this);
}

// The members alone would go in the reverse order of their declaration, the stage's tree after
// the lists and the texture cache; but an object, as it is freed, takes itself off those lists
// (a text also gives its texture back to the cache). So the objects go first, while what they
// call on still stands: the removed ones waiting for the end of the tick, then the stage's tree.
Display::~Display() {
  retired_.clear();
  stage_.reset();
  renderer_.reset();
}

void Display::setContentSize(double w, double h) {
  metrics_.contentWidth = w;
  metrics_.contentHeight = h;
}

template <class T, class... Args>
Ref<T> Display::make(Group& parent, Args&&... args) {
  auto object = std::make_shared<T>(*this, std::forward<Args>(args)...);
  object->setAnchor(defaults_.anchorX, defaults_.anchorY);
  parent.insert(Ref<DisplayObject>(object));
  if (object->parent() != &parent) {
    return {};  // the parent was removed: nothing to hold it
  }
  return Ref<T>(object);
}

Ref<Group> Display::newGroup(Group& parent) { return make<Group>(parent); }

Ref<Image> Display::newImage(Group& parent, const std::string& file, std::optional<Vec2> size) {
  ImageEntry* entry = textures_->image(file);
  if (!entry) {
    return {};
  }
  const Vec2 s = size.value_or(Vec2{double(entry->width), double(entry->height)});
  Ref<Image> image = make<Image>(parent, file, s.x, s.y);
  if (Image* i = image.get()) {
    i->setEntry(entry);
  }
  return image;
}

std::optional<Vec2> Display::imageSize(const std::string& file) {
  ImageEntry* entry = textures_->image(file);
  if (!entry) {
    return std::nullopt;
  }
  return Vec2{double(entry->width), double(entry->height)};
}

std::shared_ptr<ImageSheet> Display::newImageSheet(const std::string& file, SheetFrames frames) {
  ImageEntry* entry = textures_->image(file);
  if (!entry) {
    return nullptr;
  }
  return std::make_shared<LoadedSheet>(file, std::move(frames), *entry);
}

Ref<Image> Display::newImageFromSheet(Group& parent, const std::shared_ptr<ImageSheet>& sheet,
                                      int frame) {
  if (!sheet || frame < 1 || frame > sheet->frameCount()) {
    std::fprintf(stderr, "display: no frame %d in the sheet %s\n", frame,
                 sheet ? sheet->file().c_str() : "(none)");
    return {};
  }
  const Vec2 s = sheet->frameSize(frame);
  return make<Image>(parent, sheet, frame, s.x, s.y);
}

Ref<Sprite> Display::newSprite(Group& parent, const std::shared_ptr<ImageSheet>& sheet,
                               std::vector<SpriteSequence> sequences) {
  if (!sheet) {
    return {};
  }
  return make<Sprite>(parent, sheet, std::move(sequences));
}

Ref<Rect> Display::newRect(Group& parent, double x, double y, double w, double h) {
  return newRoundedRect(parent, x, y, w, h, 0);
}

Ref<Rect> Display::newRoundedRect(Group& parent, double x, double y, double w, double h,
                                  double radius) {
  Ref<Rect> r = make<Rect>(parent, w, h, radius);
  if (r) {
    r->setPosition(x, y);
  }
  return r;
}

Ref<Circle> Display::newCircle(Group& parent, double x, double y, double radius) {
  Ref<Circle> c = make<Circle>(parent, radius);
  if (c) {
    c->setPosition(x, y);
  }
  return c;
}

Ref<Line> Display::newLine(Group& parent, Vec2 from, Vec2 to) {
  Ref<Line> l = make<Line>(parent, std::vector<Vec2>{{0, 0}, to - from});
  if (l) {
    l->setPosition(from.x, from.y);
  }
  return l;
}

Ref<Polygon> Display::newPolygon(Group& parent, double x, double y, std::vector<Vec2> vertices) {
  Ref<Polygon> p = make<Polygon>(parent, std::move(vertices));
  if (p) {
    p->setPosition(x, y);
  }
  return p;
}

Ref<Text> Display::newText(Group& parent, const std::string& text, double x, double y,
                           const std::optional<std::string>& font, std::optional<double> size) {
  Ref<Text> t = make<Text>(parent, text, font.value_or(Text::kDefaultFont),
                           size.value_or(Text::kDefaultSize));
  if (t) {
    t->setPosition(x, y);
  }
  return t;
}

Ref<Text> Display::newEmbossedText(Group& parent, const std::string& text, double x, double y,
                                   const std::optional<std::string>& font,
                                   std::optional<double> size) {
  Ref<Text> t = newText(parent, text, x, y, font, size);
  if (t) {
    t->setEmbossed(true);
  }
  return t;
}

Vec2 Display::measureText(const std::string& text, const std::string& font, double size) {
  return textures_->measure(text, font, size);
}

void Display::tick(double dtMs) {
  advanceSprites(dtMs);
  freeRetired();
}

void Display::advanceSprites(double dtMs) {
  // A snapshot: a sprite's listeners may make sprites (they advance from the next tick) or
  // remove any, which stay allocated until the end of the tick.
  auto snapshot = std::move(spareSprites_);
  snapshot.assign(sprites_.begin(), sprites_.end());
  for (Sprite* s : snapshot) {
    if (!s->isRemoved()) {
      s->advance(dtMs);
    }
  }
  snapshot.clear();
  spareSprites_ = std::move(snapshot);
}

void Display::freeRetired() {
  std::vector<std::shared_ptr<DisplayObject>> gone;
  gone.swap(retired_);
  gone.clear();
}

void Display::draw(Canvas& canvas) {
  if (!renderer_) {
    renderer_ = std::make_unique<Renderer>(*this);
  }
  textures_->useCanvas(canvas);
  renderer_->draw(canvas);
}

Display::DrawStats Display::lastDraw() const {
  if (!renderer_) {
    return {};
  }
  return {renderer_->drawn(), renderer_->culled()};
}

void Display::retire(std::shared_ptr<DisplayObject> object) {
  retired_.push_back(std::move(object));
}

std::size_t Display::liveObjects() const {
  return static_cast<std::size_t>(std::count_if(
      tracked_.begin(), tracked_.end(), [](const DisplayObject* o) { return !o->isRemoved(); }));
}

void Display::track(DisplayObject& object) { tracked_.push_back(&object); }

void Display::untrack(DisplayObject& object) { std::erase(tracked_, &object); }

void Display::trackSprite(Sprite& sprite) {
  sprites_.push_back(&sprite);
  // Room for advanceSprites' snapshot now, so that a steady tick allocates nothing.
  spareSprites_.reserve(sprites_.capacity());
}

void Display::untrackSprite(Sprite& sprite) { std::erase(sprites_, &sprite); }

}  // namespace platform
