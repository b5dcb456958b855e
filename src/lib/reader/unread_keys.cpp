#include "lib/reader/unread_keys.hpp"

#include "lib/content.hpp"
#include "lib/reader/entry_place.hpp"
#include "lib/reader/level_error.hpp"
#include "lib/reader/read_description.hpp"

namespace lib {

std::vector<std::string> unreadKeys(const nlohmann::json& level) {
  KeyLog log;
  for (const char* layerName : {layer::kGame, layer::kMove}) {
    const auto entries = level.find(layerName);  // none in what is not an object
    if (entries == level.end() || !entries->is_array()) {
      continue;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const nlohmann::json& entry = (*entries)[i];
      if (!entry.is_object() || entry.value("kind", nlohmann::json()) != "object" ||
          !entry.contains("description") || !entry["description"].is_object()) {
        continue;
      }
      const std::string where = entryPlace(layerName, i + 1, &entry) + ": description";
      try {
        (void)readDescription(Fields(entry["description"], where, &log));
      } catch (const LevelError&) {
        // A description that does not read fails the level itself, which says why.
      }
    }
  }
  return log.unread();
}

}  // namespace lib
