#pragma once
// What a playtest script line is read into, before anything runs (the commands and their
// syntax are in commands.hpp), the comments of a line, paths into the state report, and how a
// message quotes a script's text.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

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

/// The most of a script's text that a message quotes: a line of megabytes is no help echoed
/// whole, and echoed twice (the line, then the word found in it) it floods the output.
inline constexpr std::size_t kExcerptBytes = 120;

/// The text as a message quotes it: whole when short, else its first kExcerptBytes (cut where a
/// character begins) and how long the whole is.
std::string excerpt(std::string_view text);

/// The line without its comment ("#" to the end, when it starts the line or follows a blank).
std::string withoutComment(const std::string& line);

/// The value at a dotted path ("run.lives", "texts.0"), or nothing.
const Report* lookUp(const Report& state, const std::string& path);

}  // namespace playtest
