/*
 * Expands floor and box entries into full object descriptions and appends them to ctx.out with
 * their flags, kind and entry. Each expander checks the allowed keys, settles the size, and then
 * places the rectangle by it. All build on rectangleDescription, which reshapes an image
 * description and adds a static body; rotation, and a floor's scale, are set afterwards.
 */
#include "lib/reader/rectangles.hpp"

#include "lib/content.hpp"

namespace lib {
namespace {

// Only the finish box passes true for `sensor`; floors and the start box get a solid body.
PhysicsDescription staticBox(bool sensor) {
  PhysicsDescription p;
  p.isEnabled = true;
  p.source = "Object";
  p.bodyType = "static";
  p.isFixedRotation = false;
  p.isSleepingAllowed = true;
  p.isSensor = sensor;
  p.isBullet = false;
  p.gravityScale = 1;
  p.shapes.push_back({"Rectangle", {}, 0, 0, 1, 0, 2, 9, 0});
  return p;
}

struct Box {
  const char* name;
  double x, y, w, h;
};

// `usual` supplies whatever size or place the entry leaves out. Width and height come first
// because placeAxis needs them to work from an edge such as "right". A visible box gets a clear
// fill, a hidden one an opaque fill.
void expandBox(const Fields& f, EntryContext& ctx, const Box& usual, bool sensor, bool visible,
               const char* kind) {
  f.onlyKeys(
      {"kind", "x", "left", "right", "y", "top", "bottom", "width", "height", "rotation", "flags"});
  const double w = f.size("width").value_or(usual.w);
  const double h = f.size("height").value_or(usual.h);
  auto d = rectangleDescription(
      usual.name, "", w, h, placeAxis(f, w, "x", "left", "right", usual.x),
      placeAxis(f, h, "y", "top", "bottom", usual.y), visible, sensor, visible ? 0 : 1);
  d.rotation = f.number("rotation").value_or(0);
  ctx.out.push_back({std::move(d), readFlags(f, {}), kind, ctx.entry});
}

}  // namespace

ObjectDescription rectangleDescription(const std::string& name, const std::string& cls, double w,
                                       double h, double x, double y, bool visible, bool sensor,
                                       double fillAlpha) {
  auto d = imageDescription(name, "", cls, w, h, x, y, 1, 1, 0);
  d.objType = "VXObjectRectangle";
  d.isVisible = visible;
  StyleDescription style;
  style.cornerRadius = 0;
  style.strokeWidth = 1;
  // Alpha 0 keeps the outline of width 1 from showing.
  style.strokeColorA = 0;
  style.fillColorA = fillAlpha;
  d.styleProps = style;
  d.fillProps = FillDescription{0, "", 0};
  d.gradientProps = GradientDescription{0, 1, 1, 1, 0};
  d.physics = staticBox(sensor);
  return d;
}

// Unlike the boxes, a floor has no usual size, so width and height are required. Its place is
// worked out from the unscaled size.
void expandFloor(const Fields& f, EntryContext& ctx) {
  f.onlyKeys({"kind", "id", "name", "x", "left", "right", "y", "top", "bottom", "width", "height",
              "xScale", "yScale", "rotation", "flags"});
  const double w = f.requireSize("width");
  const double h = f.requireSize("height");
  auto d = rectangleDescription(entryName(f, "rect_"), object_class::kFloor, w, h,
                                placeAxis(f, w, "x", "left", "right"),
                                placeAxis(f, h, "y", "top", "bottom"), false, false, 1);
  d.xScale = f.number("xScale").value_or(1);
  d.yScale = f.number("yScale").value_or(1);
  d.rotation = f.number("rotation").value_or(0);
  ctx.out.push_back({std::move(d), readFlags(f, {}), "floor", ctx.entry});
}

void expandStartBox(const Fields& f, EntryContext& ctx) {
  expandBox(f, ctx, {object_name::kStartBox, 276, 396, 288, 32}, true, false, "startBox");
}

// Hidden and a sensor, the reverse of the start box on both counts.
void expandFinishBox(const Fields& f, EntryContext& ctx) {
  expandBox(f, ctx, {object_name::kFinishBox, 9435, 214, 270, 415}, false, true, "finishBox");
}

}  // namespace lib
