#pragma once
// What a playtest script line is read into, before anything runs (the commands and their
// syntax are in commands.hpp), the comments of a line, and paths into the state report.

#include <nlohmann/json.hpp>
#include <string>

namespace playtest {

/// Reports keep their fields in the order in which they are documented.
using Report = nlohmann::ordered_json;

struct Command {
  std::string name;      ///< empty for a blank line or a comment
  int count = 0;         ///< tick: the ticks; alert: the button
  long long finger = 0;  ///< down, move, up
  double x = 0, y = 0;   ///< down, move, tap
  std::string text;      ///< key: its name; until, expect: the state path; shot: the file
  Report value;          ///< until, expect: the value; a bare word is taken as a text
};

/// The line without its comment ("#" to the end, when it starts the line or follows a blank).
std::string withoutComment(const std::string& line);

/// The value at a dotted path ("run.lives", "texts.0"), or nothing.
const Report* lookUp(const Report& state, const std::string& path);

}  // namespace playtest
