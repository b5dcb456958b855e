/*
 * Turns one entry of a level's layer into full object descriptions appended to ctx.out.
 * expandEntry picks the expander by the entry's kind, runs it, then checks the level's object
 * limit. The expanders defined here refuse unknown keys before reading anything, and take the
 * name, asset, centre, scales and flags from the shared helpers further down. A fault throws
 * through Fields::fail, so what an entry had already appended stays in ctx.out.
 */
#include "lib/reader/entries.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "lib/content.hpp"
#include "lib/reader/read_description.hpp"
#include "lib/reader/rectangles.hpp"

namespace lib {
namespace {

void expandImage(const Fields& f, EntryContext& ctx, const char* kind) {
  // Sizes and flags have defaults, so without this check a misspelt "width" would quietly draw the
  // image at its native size.
  f.onlyKeys({"kind", "id", "name", "asset", "x", "left", "right", "y", "top", "bottom", "width",
              "height", "rotation", "flags"});
  const auto asset = requireAsset(f, ctx);
  const auto native = assetSize(ctx, asset);
  // The size is settled before the place, because an edge is turned into a centre with half of it.
  // With a native width of 100, "width" 150 and "left" 0 give x 75 and an x scale of 1.5.
  const double w = f.size("width").value_or(native.width);
  const double h = f.size("height").value_or(native.height);
  auto d =
      imageDescription(entryName(f, "img_"), asset, "", w, h, placeAxis(f, w, "x", "left", "right"),
                       placeAxis(f, h, "y", "top", "bottom"), scaleOf(w, native.width),
                       scaleOf(h, native.height), f.number("rotation").value_or(0));
  ctx.out.push_back({std::move(d), readFlags(f, {}), kind, ctx.entry});
}

void expandNurse(const Fields& f, EntryContext& ctx) {
  f.onlyKeys({"kind", "id", "name", "asset", "x", "left", "right", "y", "top", "bottom", "width",
              "height", "mirrored", "rotation", "flags", "offFloor"});
  const auto asset = requireAsset(f, ctx);
  const auto native = assetSize(ctx, asset);
  const double w = f.size("width").value_or(native.width);
  const double h = f.size("height").value_or(native.height);
  // A nurse is mirrored unless the entry says false. Only the x scale turns negative; w stays
  // positive, so the place worked out from an edge is the same either way.
  const double sign = f.flag("mirrored").value_or(true) ? -1 : 1;
  auto d = imageDescription(entryName(f, "img_"), asset, object_class::kNurse, w, h,
                            placeAxis(f, w, "x", "left", "right"),
                            placeAxis(f, h, "y", "top", "bottom"), sign * scaleOf(w, native.width),
                            scaleOf(h, native.height), f.number("rotation").value_or(0));
  // The two default flags are replaced as a whole, not merged: an entry with its own "flags" gets
  // just those and must repeat a default that it wants to keep.
  ctx.out.push_back({std::move(d),
                     readFlags(f, {{object_flag::kIsDead, object_flag::kFalse},
                                   {object_flag::kHitNumber, object_flag::kNotHit}}),
                     "nurse", ctx.entry, f.flag("offFloor").value_or(false)});
}

void expandHeli(const Fields& f, EntryContext& ctx) {
  f.onlyKeys({"kind", "x", "left", "right", "y", "top", "bottom", "rotation", "flags"});
  const std::string asset = "helicopter0001.png";
  const auto native = assetSize(ctx, asset);
  // The size is always the native one, hence the scales of 1. The fallbacks 9339 and 330 are
  // centres, used as they are on an axis for which the entry gives no key.
  auto d = imageDescription(object_name::kHelicopter, asset, "", native.width, native.height,
                            placeAxis(f, native.width, "x", "left", "right", 9339),
                            placeAxis(f, native.height, "y", "top", "bottom", 330), 1, 1,
                            f.number("rotation").value_or(0));
  ctx.out.push_back({std::move(d), readFlags(f, {}), "heli", ctx.entry});
}

void expandObject(const Fields& f, EntryContext& ctx) {
  f.onlyKeys({"kind", "description", "flags"});
  auto description = f.object("description");
  if (!description) {
    f.fail("needs \"description\"");
  }
  auto d = readDescription(*description);
  // Frames count from 1: on a sheet of 4, frames 0 and 5 fail. When the sheet's frame count is not
  // known, the frame goes through unchecked.
  if (d.fillProps && d.fillProps->fillType == 1) {
    const int frame = d.fillProps->fillFrame;
    const auto count = sheetFrameCount(ctx.table, d.fillProps->fillAssetName);
    if (count && (frame < 1 || frame > *count)) {
      // Failing through the sub-object puts "description" into the message's place, where the
      // writer has to look.
      description->fail("fillProps: \"fillFrame\" " + std::to_string(frame) + " is not among the " +
                        std::to_string(*count) + " frames of its sheet");
    }
  }
  ctx.out.push_back({std::move(d), readFlags(f, {}), "object", ctx.entry});
}

using Expander = void (*)(const Fields&, EntryContext&);

const std::map<std::string, Expander>& expanders() {
  // Built at the first call and then shared. The lambdas capture nothing, so they convert to the
  // plain function pointer while fixing the kind that expandImage records.
  static const std::map<std::string, Expander> table = {
      {"floor", expandFloor},
      {"startBox", expandStartBox},
      {"finishBox", expandFinishBox},
      {"building", [](const Fields& f, EntryContext& c) { expandImage(f, c, "building"); }},
      {"poster", [](const Fields& f, EntryContext& c) { expandImage(f, c, "poster"); }},
      {"heli", expandHeli},
      {"nurse", expandNurse},
      {"tiles", expandTiles},
      {"pills", expandPills},
      {"object", expandObject},
  };
  return table;
}

}  // namespace

void expandEntry(const Fields& f, EntryContext& ctx) {
  const auto kind = f.requireText("kind");
  auto it = expanders().find(kind);
  if (it == expanders().end()) {
    f.fail("unknown kind \"" + kind + "\"");
  }
  it->second(f, ctx);
  // Nothing more is to come, so this checks what the expander has just added. An expander that
  // adds many objects can call requireRoom with their number first, and so fail before building
  // them.
  requireRoom(f, ctx, 0);
}

void requireRoom(const Fields& f, const EntryContext& ctx, std::size_t more) {
  // The bound itself is allowed: 2990 earlier objects and 10 in this layer pass, one more fails.
  if (ctx.earlier + ctx.out.size() + more > kMaxLevelObjects) {
    f.fail("the level would hold more than " + std::to_string(kMaxLevelObjects) + " objects");
  }
}

std::string entryName(const Fields& f, const char* prefix) {
  // Both keys are read before either is judged, so that giving both is refused instead of one
  // silently winning. With the prefix "img_", id 12 becomes "img_12"; a name is used without the
  // prefix.
  auto id = f.whole("id");
  auto name = f.text("name");
  if (id && name) {
    f.fail(R"(takes "id" or "name", not both)");
  }
  if (name) {
    return *name;
  }
  if (!id) {
    f.fail(R"(needs "id" or "name")");
  }
  return prefix + std::to_string(*id);
}

double placeAxis(const Fields& f, double size, const char* centre, const char* low,
                 const char* high, std::optional<double> fallback) {
  auto c = f.number(centre);
  auto lo = f.number(low);
  auto hi = f.number(high);
  // Counting the keys given catches contradictory places such as "left" with "right", which would
  // otherwise depend on the order of the tests below.
  const int given = int(c.has_value()) + int(lo.has_value()) + int(hi.has_value());
  const std::string keys = std::string("\"") + centre + "\", \"" + low + "\" or \"" + high + "\"";
  if (given > 1) {
    f.fail("takes only one of " + keys);
  }
  if (c) {
    return *c;
  }
  if (lo) {
    // For a size of 40, a low edge at 100 gives the centre 120, and a high edge at 100 gives 80.
    return *lo + size / 2;
  }
  if (hi) {
    return *hi - size / 2;
  }
  if (!fallback) {
    f.fail("needs one of " + keys);
  }
  return *fallback;
}

double scaleOf(double drawn, double native) {
  // A native size of 0 stands for an unknown one; dividing by it would give infinity or no number
  // at all.
  if (native == 0) {
    return 1;
  }
  std::array<char, 32> text{};
  // Printing and reading back drops the noise of the division: 0.30000000000000004 becomes 0.3.
  // The longest text of this format, with sign and exponent, is 22 characters, so the buffer holds
  // it.
  std::snprintf(text.data(), text.size(), "%.15g", drawn / native);
  return std::strtod(text.data(), nullptr);
}

std::string requireAsset(const Fields& f, const EntryContext& ctx) {
  auto asset = f.requireText("asset");
  // The catalog is asked, not the level's table: an asset known to the catalog but absent from the
  // table passes here and then gets the size 0 x 0 from assetSize.
  if (ctx.catalog.find(asset) == nullptr) {
    f.fail(R"("asset": ")" + asset + R"(" is not an asset of assets.json)");
  }
  return asset;
}

NativeSize assetSize(const EntryContext& ctx, const std::string& asset) {
  // An asset that the level's table lacks builds its object without a display object; its
  // native size is unknown, so the drawn size is what the entry gives and the scales are 1.
  return nativeSize(ctx.table, asset).value_or(NativeSize{});
}

ObjectDescription imageDescription(const std::string& name, const std::string& asset,
                                   const std::string& cls, double w, double h, double x, double y,
                                   double xScale, double yScale, double rotation) {
  ObjectDescription d;
  d.name = name;
  d.objType = "VXObjectImage";
  d.className = cls;
  d.width = w, d.height = h, d.x = x, d.y = y;
  d.xScale = xScale, d.yScale = yScale, d.rotation = rotation;
  d.enableDrag = false;
  // Anchors of one half make x and y the centre of the image, which is what placeAxis returns;
  // changing one without the other would shift objects by half their size.
  d.anchorX = 0.5, d.anchorY = 0.5, d.alpha = 1;
  d.isVisible = true;
  d.blendMode = "normal";
  d.assetName = asset;
  return d;
}

Flags readFlags(const Fields& f, Flags fallback) {
  auto flags = f.object("flags");
  // Only a missing "flags" brings the fallback. An empty object gives an empty list, which is how
  // an entry drops the defaults.
  if (!flags) {
    return fallback;
  }
  Flags result;
  // The JSON object keeps its keys sorted, so the flags come out in the order of their names, not
  // in the order written in the file.
  for (const auto& [key, value] : flags->json().items()) {
    if (!value.is_string()) {
      flags->fail("\"" + key + "\" must be a text");
    }
    result.emplace_back(key, value.get<std::string>());
  }
  return result;
}

}  // namespace lib
