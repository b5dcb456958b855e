#pragma once
// The keys of a level's full descriptions that nothing reads. The reader passes over them, as a
// description from an editor's export may hold keys of its own; a level's writer who misspelt
// one is told by levelinfo, which lists them. They are found by reading each description with
// the reader itself, noting the keys it looks up, so no second list of keys can fall behind.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lib {

/// One line for each key of an `object` entry's description, or of one of its records, that
/// nothing reads: move entry 3 (object): description: physics: shapes[0]: "radious"
std::vector<std::string> unreadKeys(const nlohmann::json& level);

}  // namespace lib
