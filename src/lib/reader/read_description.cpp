/*
 * Turns JSON objects into description structs: physics bodies, sprite sequences and whole objects.
 * readDescription reads the common fields, hands each nested object to its own reader and leaves
 * the rest to readKindRecords. The asset catalog uses readPhysics and readSequence too, so a
 * change to either affects assets as well as level entries. Limits on counts and ranges are
 * enforced while reading, and a value outside them fails with the place that its Fields carries.
 */
#include "lib/reader/read_description.hpp"

#include <cmath>
#include <limits>

#include "lib/reader/read_kind_records.hpp"

namespace lib {
namespace {

/// Collision categories and masks are 16 bits; groups are signed 16-bit numbers.
constexpr int kAllBits = 0xFFFF;
// One past the highest group: readShape allows -32768 to 32767, the range of a signed 16-bit
// number.
constexpr int kGroups = 0x8000;

// An absent colour channel is 1, so a style that names no colours gets opaque white for both
// stroke and fill.
StyleDescription readStyle(const Fields& f) {
  StyleDescription s;
  s.cornerRadius = f.number("cornerRadius");  // 0 or less: square corners
  s.strokeWidth = f.size("strokeWidth").value_or(0);
  s.strokeColorR = f.number("strokeColorR").value_or(1);
  s.strokeColorG = f.number("strokeColorG").value_or(1);
  s.strokeColorB = f.number("strokeColorB").value_or(1);
  s.strokeColorA = f.number("strokeColorA").value_or(1);
  s.fillColorR = f.number("fillColorR").value_or(1);
  s.fillColorG = f.number("fillColorG").value_or(1);
  s.fillColorB = f.number("fillColorB").value_or(1);
  s.fillColorA = f.number("fillColorA").value_or(1);
  return s;
}

FillDescription readFill(const Fields& f) {
  return {f.whole("fillType").value_or(0), f.text("fillAssetName").value_or(""),
          f.whole("fillFrame", 0, kMostFrames).value_or(0)};
}

// The values fill the struct by position. The four channels are all numbers, so the compiler would
// not notice if their order here and in the struct came to differ.
GradientDescription readGradient(const Fields& f) {
  return {f.whole("direction").value_or(0), f.number("fillColorR").value_or(1),
          f.number("fillColorG").value_or(1), f.number("fillColorB").value_or(1),
          f.number("fillColorA").value_or(1)};
}

ShapeDescription readShape(const Fields& f) {
  ShapeDescription s;
  s.bodyShape = f.text("bodyShape").value_or("");
  s.shape = f.numbers("shape").value_or(std::vector<double>{});
  // `shape` is a flat list with two numbers to a point, so 8 numbers count as 4 points.
  requireFewPoints(f, "shape", s.shape.size() / 2);
  s.bounce = f.number("bounce").value_or(0);
  s.friction = f.number("friction").value_or(0);
  s.density = f.number("density").value_or(1);
  s.radius = f.number("radius").value_or(0);
  s.categoryBits = f.whole("categoryBits", 0, kAllBits).value_or(0);
  s.maskBits = f.whole("maskBits", 0, kAllBits).value_or(0);
  s.groupIndex = f.whole("groupIndex", -kGroups, kGroups - 1).value_or(0);
  return s;
}

}  // namespace

// Exactly kMaxOutlinePoints points still pass; one more fails. `key` only names the list in the
// message.
void requireFewPoints(const Fields& f, const char* key, std::size_t points) {
  if (points > kMaxOutlinePoints) {
    f.fail(std::string("\"") + key + "\" holds " + std::to_string(points) + " points (at most " +
           std::to_string(kMaxOutlinePoints) + "): too many for one outline");
  }
}

PhysicsDescription readPhysics(const Fields& f) {
  PhysicsDescription p;
  p.isEnabled = f.onlyTrue("isEnabled");
  p.source = f.text("source");
  p.bodyType = f.text("bodyType");
  // The body's settings are copied when present and not false, as a level editor's export
  // writes them.
  p.isFixedRotation = f.unlessFalse("isFixedRotation");
  p.isSleepingAllowed = f.unlessFalse("isSleepingAllowed");
  p.isSensor = f.unlessFalse("isSensor");
  p.isBullet = f.unlessFalse("isBullet");
  p.gravityScale = f.numberUnlessFalse("gravityScale");
  p.angularDamping = f.numberUnlessFalse("angularDamping");
  p.linearDamping = f.numberUnlessFalse("linearDamping");
  const auto shapes = f.objects("shapes");
  // Checked before any shape is read, so an overlong list fails as a whole and not at some fault
  // inside one of its shapes.
  if (shapes.size() > kMaxBodyShapes) {
    f.fail("\"shapes\" holds " + std::to_string(shapes.size()) + " shapes (at most " +
           std::to_string(kMaxBodyShapes) + "): too much for one body");
  }
  for (const auto& shape : shapes) {
    p.shapes.push_back(readShape(shape));
  }
  return p;
}

// Reads a sequence without knowing its sheet. Whether its frames exist there is checked by
// checkSheetFrames, for catalog assets drawn from a sheet frame.
platform::SpriteSequence readSequence(const Fields& f) {
  f.onlyKeys({"name", "start", "count", "frames", "time", "loopCount", "bounce"});
  platform::SpriteSequence s;
  s.name = f.requireText("name");
  s.start = f.whole("start", 1, kMostFrames).value_or(1);
  // At least 1, so the last frame, start + count - 1, never comes before the first; with both
  // absent the sequence is frame 1 alone.
  s.count = f.whole("count", 1, kMostFrames).value_or(1);
  for (double frame : f.numbers("frames").value_or(std::vector<double>{})) {
    // The list arrives as doubles, and the cast below would silently turn 2.5 into 2; 3.0 equals
    // its floor and passes.
    if (frame != std::floor(frame)) {
      f.fail("\"frames\" must be a list of whole numbers");
    }
    s.frames.push_back(static_cast<int>(frame));
  }
  s.time = f.size("time").value_or(0);
  s.loopCount = f.whole("loopCount", 0, std::numeric_limits<int>::max()).value_or(0);
  s.bounce = f.flag("bounce").value_or(false);
  return s;
}

// Absent fields stay empty instead of taking a default, so each user can choose its own: placed()
// takes a missing rotation as 0, and drawnHalf() a missing scale as 1.
ObjectDescription readDescription(const Fields& f) {
  ObjectDescription d;
  d.name = f.text("name");
  d.objType = f.text("objType");
  d.className = f.text("class");
  d.width = f.size("width");
  d.height = f.size("height");
  d.x = f.number("x");
  d.y = f.number("y");
  d.xScale = f.number("xScale");
  d.yScale = f.number("yScale");
  d.rotation = f.number("rotation");
  d.enableDrag = f.onlyTrue("enableDrag");
  d.anchorX = f.number("anchorX");
  d.anchorY = f.number("anchorY");
  d.alpha = f.numberUnlessFalse("alpha");  // false reads as absent: opaque
  d.isVisible = f.flag("isVisible");
  d.blendMode = f.text("blendMode");
  d.assetName = f.text("assetName");
  d.file = f.text("file");
  // Each nested record is set only when its object is present, so an empty optional means that the
  // entry had none, while an empty object gives a record of defaults.
  if (auto s = f.object("styleProps")) {
    d.styleProps = readStyle(*s);
  }
  if (auto s = f.object("fillProps")) {
    d.fillProps = readFill(*s);
  }
  if (auto s = f.object("gradientProps")) {
    d.gradientProps = readGradient(*s);
  }
  if (auto s = f.object("physics")) {
    d.physics = readPhysics(*s);
  }
  // Runs last, so the common fields of `d` are already filled when the records of its kind are
  // added.
  readKindRecords(f, d);
  return d;
}

}  // namespace lib
