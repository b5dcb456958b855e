/*
 * Turns one line of a script into a Command and the table row that can run it, without needing a
 * game. parseLine cuts the comment, finds the row by the first word, checks for surplus words and
 * then lets the row's reader take the arguments from the stream that has already given up the
 * name. A reader answers with a message when something is wrong and with nothing when all is well,
 * so the first problem met becomes the line's fault. The help comes from the same table, which
 * makes the order of its rows matter.
 */
#include "commands.hpp"

#include <array>
#include <istream>
#include <sstream>

#include "script.hpp"
#include "words.hpp"

namespace playtest {
namespace {

using Problem = std::optional<std::string>;

Problem readNothing(Command&, std::istream&) { return std::nullopt; }

// The sign is tested only after the number has been read, so a malformed number keeps its own
// message. Zero is accepted and advances nothing.
Problem readTicks(Command& command, std::istream& args) {
  auto problem = readNumber(args, command.count, "number of ticks");
  if (!problem && command.count < 0) {
    problem = "a negative number of ticks";
  }
  return problem;
}

Problem readPosition(Command& command, std::istream& args) {
  auto problem = readNumber(args, command.x, "position X Y");
  if (!problem) {
    problem = readNumber(args, command.y, "position X Y");
  }
  return problem;
}

Problem readFinger(Command& command, std::istream& args) {
  return readNumber(args, command.finger, "finger number");
}

Problem readFingerAt(Command& command, std::istream& args) {
  auto problem = readFinger(command, args);
  return problem ? problem : readPosition(command, args);
}

// With no word after "key" the text stays empty and is refused like any other wrong name.
Problem readKey(Command& command, std::istream& args) {
  args >> command.text;
  if (command.text != "back") {
    return "no key \"" + excerpt(command.text) + "\" (only back)";
  }
  return std::nullopt;
}

// Only the form of the number is checked here; whether such a button exists depends on the alert
// open at run time, which Script::alert checks.
Problem readButton(Command& command, std::istream& args) {
  return readNumber(args, command.count, "button number");
}

/// The rest of the line, without the blanks around it.
std::string restOf(std::istream& args) {
  std::string rest;
  std::getline(args >> std::ws, rest);
  // A carriage return counts as a blank here, so a script with Windows line ends gives the same
  // values.
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
    rest.pop_back();
  }
  return rest;
}

// The path is the first word and all that follows is one value, so a value may hold blanks:
// "expect texts.0 Game over" gives the path "texts.0" and hands "Game over" to valueOf.
Problem readCheck(Command& command, std::istream& args) {
  if (!(args >> command.text)) {
    return "no state path";
  }
  const std::string rest = restOf(args);
  auto value = valueOf(rest);
  if (!value) {
    return "JSON that does not parse: " + excerpt(rest);
  }
  command.value = std::move(*value);
  return std::nullopt;
}

// The name runs to the end of the line and may hold blanks, but a "#" after a blank has already
// been cut off by parseLine.
Problem readFile(Command& command, std::istream& args) {
  std::getline(args >> std::ws, command.text);
  if (command.text.empty()) {
    return "no file name";
  }
  return std::nullopt;
}

// clang-format off
constexpr std::array<CommandRow, 14> kCommands{{
  {"tick",    "tick N",           1, readTicks,    &Script::tick,    "advance N ticks of 1/60 s"},
  {"down",    "down ID X Y",      3, readFingerAt, &Script::down,    "a finger, in content units"},
  {"move",    "move ID X Y",      3, readFingerAt, &Script::move,    ""},
  {"up",      "up ID",            1, readFinger,   &Script::up,      ""},
  {"tap",     "tap X Y",          2, readPosition, &Script::tap,     "down, a tick, up, a tick"},
  {"key",     "key back",         1, readKey,      &Script::key,
   "the back key; the application's life cycle"},
  {"suspend", "suspend",          0, readNothing,  &Script::suspend, ""},
  {"resume",  "resume",           0, readNothing,  &Script::resume,  ""},
  {"alert",   "alert N",          1, readButton,   &Script::alert,   "press button N of the open alert"},
  {"until",   "until PATH JSON",  std::nullopt, readCheck, &Script::until,
   "tick until the state holds the value (6000 at most)"},
  {"expect",  "expect PATH JSON", std::nullopt, readCheck, &Script::expect,
   "fail unless the state holds the value"},
  {"state",   "state",            0, readNothing,  &Script::state,
   "print the state or the level's objects as JSON"},
  {"objects", "objects",          0, readNothing,  &Script::objects, ""},
  {"shot",    "shot FILE",        std::nullopt, readFile, &Script::shot, "write the screen as a PNG"},
}};
// clang-format on

/// The first word past those the command takes ("tick 1 000" is not a thousand ticks), or
/// nothing when there is none.
std::optional<std::string> wordTooMany(std::size_t taken, const std::string& line) {
  std::istringstream words(line);
  std::string word;
  // Reads the name, the words taken and one more, which is taken + 2 reads. For "tick 1 000" with
  // one word taken, the third read yields "000"; for "tick 1" it fails and nothing is too many.
  for (std::size_t i = 0; i <= taken + 1; ++i) {
    if (!(words >> word)) {
      return std::nullopt;
    }
  }
  return word;
}

}  // namespace

const CommandRow* findCommand(std::string_view name) {
  for (const CommandRow& row : kCommands) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

ParsedLine parseLine(const std::string& line) {
  const std::string text = withoutComment(line);
  std::istringstream args(text);
  ParsedLine parsed;
  if (!(args >> parsed.command.name)) {
    return {};
  }
  const CommandRow* row = findCommand(parsed.command.name);
  // Surplus words are looked for before the reader runs, while missing words are left for the
  // reader to report. The row is set only in the last branch, so a line with a fault never carries
  // one.
  if (row == nullptr) {
    parsed.fault = "an unknown command \"" + excerpt(parsed.command.name) + "\"";
  } else if (const auto extra = row->words ? wordTooMany(*row->words, text) : std::nullopt) {
    parsed.fault = "a word too many \"" + excerpt(*extra) + "\"";
  } else if (auto problem = row->read(parsed.command, args)) {
    parsed.fault = std::move(*problem);
  } else {
    parsed.row = row;
  }
  return parsed;
}

std::string commandHelp() {
  constexpr std::size_t kHelpColumn = 28;  // where the help starts, unless the usage reaches it
  std::string help;
  for (std::size_t i = 0; i < kCommands.size();) {
    std::string usage(kCommands[i].usage);
    const std::string_view what = kCommands[i].help;
    // Joins the rows with an empty help to the one before them and moves the outer loop's index
    // past them: "down", "move" and "up" become one line.
    for (++i; i < kCommands.size() && kCommands[i].help.empty(); ++i) {
      usage += ", ";
      usage += kCommands[i].usage;
    }
    // "tick N" has 6 characters and gets 22 blanks to reach column 28; the joined usage of the
    // finger commands has 31 and gets the minimum of 3.
    const std::size_t gap = usage.size() + 3 > kHelpColumn ? 3 : kHelpColumn - usage.size();
    help += "  " + usage + std::string(gap, ' ') + std::string(what) + '\n';
  }
  return help;
}

}  // namespace playtest
