#pragma once
// The commands of a playtest script, each registered once: its name, the words it takes, how
// its arguments are read, what it does and its line of the help. Reading a line needs no game,
// so the script's syntax is checked on its own; running it needs a Script.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "lines.hpp"

namespace playtest {

class Script;
struct Outcome;

struct CommandRow {
  std::string_view name;
  std::string_view usage;  ///< as the help shows it: "tick N"
  /// The words the command takes after its name, none past them; nothing when it takes the rest
  /// of the line (a file name, or a path and a value).
  std::optional<std::size_t> words;
  /// Reads the arguments into the command; what is wrong with them, or nothing.
  std::optional<std::string> (*read)(Command& command, std::istream& args);
  Outcome (Script::*run)(const Command& command);
  std::string_view help;  ///< empty: the command shares the help line of the one before it
};

/// The row of a command, or nullptr for a name that is no command.
const CommandRow* findCommand(std::string_view name);

/// A line read into its command, or what is wrong with it. A number must be wholly one, a
/// command takes no word past its own, and a value is JSON or a bare text (see words.hpp); a line
/// that does not read still names its command.
struct ParsedLine {
  Command command;
  std::string fault;                ///< empty when the line reads
  const CommandRow* row = nullptr;  ///< the command's row when the line reads
};
ParsedLine parseLine(const std::string& line);

/// The commands' lines of the help, one for each group of commands that share a line.
std::string commandHelp();

}  // namespace playtest
