#pragma once
// A playtest script line read into its command and its arguments, before anything runs: the
// reading needs no game, so the script's syntax is checked on its own. Paths into the state
// report are read here too.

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

/// The command of a line, or what is wrong with it. A number must be wholly one, a command takes
/// no word past its own, and a value is JSON or a bare text (see words.hpp); a line that does not
/// read still names its command.
struct ParsedLine {
  Command command;
  std::string fault;  ///< empty when the line reads
};
ParsedLine parseLine(const std::string& line);

/// The line without its comment ("#" to the end, when it starts the line or follows a blank).
std::string withoutComment(const std::string& line);

/// The value at a dotted path ("run.lives", "texts.0"), or nothing.
const Report* lookUp(const Report& state, const std::string& path);

}  // namespace playtest
