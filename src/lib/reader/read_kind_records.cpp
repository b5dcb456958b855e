/*
 * Fills the kind-specific parts of an object description from the optional records inside it.
 * readKindRecords looks up each record by its key, and one that is absent leaves its member of the
 * description untouched. A record that is present goes to its own reader, which either puts a
 * default in place of a missing key or keeps the value optional. Limits on point lists and text
 * size are checked while reading, so a failure names the record at fault.
 */
#include "lib/reader/read_kind_records.hpp"

#include "lib/reader/read_description.hpp"

namespace lib {
namespace {

/// Well past the screen's height: a larger text is a typo, and its raster would not fit memory.
constexpr double kLargestTextSize = 1024;

// Joins the prefix to R, G, B and A, as in "strokeColorR". With none of the four the colour is
// absent; with some, the others become 1, so R 0.5 alone gives {0.5, 1, 1, 1}.
std::optional<platform::Color> colour(const Fields& f, const std::string& prefix) {
  const auto r = f.number((prefix + "R").c_str()), g = f.number((prefix + "G").c_str());
  const auto b = f.number((prefix + "B").c_str()), a = f.number((prefix + "A").c_str());
  if (!r && !g && !b && !a) {
    return std::nullopt;
  }
  return platform::Color{r.value_or(1), g.value_or(1), b.value_or(1), a.value_or(1)};
}

// Unlike colour(), keeps each component optional and fills in nothing.
ColorComponents components(const Fields& f, const std::string& prefix) {
  return {f.number((prefix + "R").c_str()), f.number((prefix + "G").c_str()),
          f.number((prefix + "B").c_str()), f.number((prefix + "A").c_str())};
}

PointDescription readPoints(const Fields& f) {
  PointDescription p{f.numbers("xPoints").value_or(std::vector<double>{}),
                     f.numbers("yPoints").value_or(std::vector<double>{}), f.text("outputType")};
  // A missing list reads as empty, so leaving out both gives no points, while leaving out one
  // beside a filled other fails here.
  if (p.yPoints.size() != p.xPoints.size()) {
    f.fail(R"("xPoints" and "yPoints" must be as long)");
  }
  // The lengths are equal by now, so bounding one list bounds both.
  requireFewPoints(f, "xPoints", p.xPoints.size());
  return p;
}

TextDescription readText(const Fields& f) {
  TextDescription t;
  if (f.has("text") && f.json()["text"].is_number()) {
    t.text = f.json()["text"].dump();  // a number is shown as its text
  } else {
    t.text = f.text("text").value_or("");
  }
  t.font = f.text("font");
  t.size = f.size("size");
  // An absent size passes, as an empty optional never compares greater than a value.
  if (t.size > kLargestTextSize) {
    f.fail("\"size\" must be at most " + std::to_string(int(kLargestTextSize)));
  }
  t.embossed = f.flag("embossed").value_or(false);
  t.embossHighlightColor = components(f, "embossHighlightColor");
  t.embossShadowColor = components(f, "embossShadowColor");
  return t;
}

ButtonDescription readButton(const Fields& f) {
  ButtonDescription b;
  if (auto s = f.object("styleProps")) {
    // Tells a "styleProps" that is given but empty from one that is absent.
    b.hasStyle = true;
    b.strokeWidth = s->size("strokeWidth");
    b.strokeColor = colour(*s, "strokeColor");
    b.fillColor = colour(*s, "fillColor");
  }
  b.fillType = f.whole("fillType").value_or(0);
  b.fillAssetName = f.text("fillAssetName").value_or("");
  b.textColor = colour(f, "textColor").value_or(platform::Color{});
  return b;
}

// A missing point, or a missing coordinate of one, reads as 0.
platform::Vec2 point(const Fields& f, const char* key) {
  auto p = f.object(key);
  return p ? platform::Vec2{p->number("x").value_or(0), p->number("y").value_or(0)}
           : platform::Vec2{};
}

JointDescription readJoint(const Fields& f) {
  JointDescription j;
  j.srcObjectName = f.text("srcObjectName").value_or("");
  j.dstObjectName = f.text("dstObjectName").value_or("");
  j.jointType = f.text("jointType");
  j.anchorA = point(f, "anchorA");
  j.anchorB = point(f, "anchorB");
  j.paramA = f.number("paramA");
  j.paramB = f.number("paramB");
  j.motorSpeed = f.number("motorSpeed").value_or(0);
  j.motorEnabled = f.flag("motorEnabled").value_or(false);
  // Either spelling turns the limits on; a false under one does not cancel a true under the other.
  j.limitsEnabled =
      f.flag("limitEnabled").value_or(false) || f.flag("limitedEnabled").value_or(false);
  j.limit1 = f.number("limit1");
  j.limit2 = f.number("limit2");
  return j;
}

PathFollowDescription readFollow(const Fields& f) {
  PathFollowDescription p;
  p.path = f.text("path").value_or("");
  p.autoStart = f.flag("autoStart").value_or(false);
  p.delay = f.number("delay");
  p.repeats = f.whole("repeats").value_or(0);
  // Only the sign counts: -3 becomes -1, while 0 or no value becomes 1.
  p.direction = f.whole("direction").value_or(1) < 0 ? -1 : 1;
  p.rotate = f.flag("rotate").value_or(false);
  p.rebound = f.flag("rebound").value_or(false);
  p.xFlip = f.flag("xFlip").value_or(false);
  p.yFlip = f.flag("yFlip").value_or(false);
  p.xScale = f.number("xScale");
  p.yScale = f.number("yScale");
  return p;
}

}  // namespace

void readKindRecords(const Fields& f, ObjectDescription& d) {
  if (auto p = f.object("pointProps")) {
    // Held by shared pointer, so copies of a description share one point list.
    d.pointProps = std::make_shared<PointDescription>(readPoints(*p));
  }
  if (auto t = f.object("textProps")) {
    d.textProps = readText(*t);
  }
  if (auto b = f.object("btnProps")) {
    d.btnProps = readButton(*b);
  }
  if (auto j = f.object("jointProps")) {
    d.jointProps = readJoint(*j);
  }
  if (auto p = f.object("followPathProps")) {
    d.followPathProps = std::make_shared<PathFollowDescription>(readFollow(*p));
  }
}

}  // namespace lib
