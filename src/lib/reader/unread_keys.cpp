#include "lib/reader/unread_keys.hpp"

#include <algorithm>
#include <utility>

#include "lib/content.hpp"

namespace lib {
namespace {

using Json = nlohmann::json;

/// The keys that the reader takes from one record, and the records nested under it (a list of
/// records, like `shapes`, is walked element by element).
struct Record {
  std::vector<std::string> keys;
  std::vector<std::pair<std::string, const Record*>> records;
};

/// `more`, and the four components of a colour: prefixR, prefixG, prefixB, prefixA.
std::vector<std::string> colour(const std::string& prefix, std::vector<std::string> more) {
  for (const char* c : {"R", "G", "B", "A"}) {
    more.push_back(prefix + c);
  }
  return more;
}

const Record& description() {
  static const Record style{
      colour("strokeColor", colour("fillColor", {"cornerRadius", "strokeWidth"})), {}};
  static const Record fill{{"fillType", "fillAssetName", "fillFrame"}, {}};
  static const Record gradient{colour("fillColor", {"direction"}), {}};
  static const Record shape{{"bodyShape", "shape", "bounce", "friction", "density", "radius",
                             "categoryBits", "maskBits", "groupIndex"},
                            {}};
  static const Record physics{
      {"isEnabled", "source", "bodyType", "isFixedRotation", "isSleepingAllowed", "isSensor",
       "isBullet", "gravityScale", "angularDamping", "linearDamping"},
      {{"shapes", &shape}}};
  static const Record points{{"xPoints", "yPoints", "outputType"}, {}};
  static const Record text{
      colour("embossHighlightColor",
             colour("embossShadowColor", {"text", "font", "size", "embossed"})),
      {}};
  static const Record buttonStyle{colour("strokeColor", colour("fillColor", {"strokeWidth"})), {}};
  static const Record button{colour("textColor", {"fillType", "fillAssetName"}),
                             {{"styleProps", &buttonStyle}}};
  static const Record point{{"x", "y"}, {}};
  static const Record joint{
      {"srcObjectName", "dstObjectName", "jointType", "paramA", "paramB", "motorSpeed",
       "motorEnabled", "limitEnabled", "limitedEnabled", "limit1", "limit2"},
      {{"anchorA", &point}, {"anchorB", &point}}};
  static const Record follow{{"path", "autoStart", "delay", "repeats", "direction", "rotate",
                              "rebound", "xFlip", "yFlip", "xScale", "yScale"},
                             {}};
  static const Record top{
      {"name", "objType", "class", "width", "height", "x", "y", "xScale", "yScale", "rotation",
       "enableDrag", "anchorX", "anchorY", "alpha", "isVisible", "blendMode", "assetName", "file"},
      {{"styleProps", &style},
       {"fillProps", &fill},
       {"gradientProps", &gradient},
       {"physics", &physics},
       {"pointProps", &points},
       {"textProps", &text},
       {"btnProps", &button},
       {"jointProps", &joint},
       {"followPathProps", &follow}}};
  return top;
}

void walk(const Json& json, const Record& record, const std::string& where,
          std::vector<std::string>& out) {
  if (!json.is_object()) {
    return;  // a value of the wrong kind fails the read itself
  }
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    if (std::find(record.keys.begin(), record.keys.end(), key) != record.keys.end()) {
      continue;
    }
    const auto nested = std::find_if(record.records.begin(), record.records.end(),
                                     [&](const auto& r) { return r.first == key; });
    if (nested == record.records.end()) {
      out.push_back(where + ": \"" + key + "\"");
    } else if (value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        walk(value[i], *nested->second, where + ": " + key + "[" + std::to_string(i) + "]", out);
      }
    } else {
      walk(value, *nested->second, where + ": " + key, out);
    }
  }
}

}  // namespace

std::vector<std::string> unreadKeys(const Json& level) {
  std::vector<std::string> out;
  for (const char* layerName : {layer::kGame, layer::kMove}) {
    const auto entries = level.find(layerName);  // none in what is not an object
    if (entries == level.end() || !entries->is_array()) {
      continue;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const Json& entry = (*entries)[i];
      if (entry.is_object() && entry.value("kind", Json()) == "object" &&
          entry.contains("description")) {
        const std::string where =
            std::string(layerName) + " entry " + std::to_string(i + 1) + " (object): description";
        walk(entry["description"], description(), where, out);
      }
    }
  }
  return out;
}

}  // namespace lib
