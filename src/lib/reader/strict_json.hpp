#pragma once
// JSON read as a level's writer means it: a key given twice in one object is refused, where a
// plain parse would keep the last one and lose the first without a word (a second "move" list
// replacing the first, a "name" given twice).

#include <nlohmann/json.hpp>
#include <string>

namespace lib {

/// Parses `text`, the whole of the file that messages call `shown`. Throws a LevelError that
/// names the file when it is not JSON, and the file, the entry and the key when a key is
/// repeated: levels/level3.json: move entry 12 (floor): "name" is given twice
nlohmann::json parseStrictJson(const std::string& text, const std::string& shown);

}  // namespace lib
