#pragma once
// How the reader's messages name an entry of a level's layer, whichever part of the reader finds
// the fault: the expansion of entries, the bound on piled bodies, the check for repeated keys
// and the list of keys that nothing reads all say it in the same words.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lib {

/// "move entry 12 (floor)": the layer, the entry counted from 1 and, when `entry` is given and
/// names its kind as a text, that kind; else "move entry 12".
inline std::string entryPlace(std::string_view layer, std::size_t number,
                              const nlohmann::json* entry = nullptr) {
  std::string place = std::string(layer) + " entry " + std::to_string(number);
  if (entry != nullptr && entry->is_object()) {
    if (const auto kind = entry->find("kind"); kind != entry->end() && kind->is_string()) {
      place += " (" + kind->get<std::string>() + ")";
    }
  }
  return place;
}

}  // namespace lib
