#include "lines.hpp"

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "words.hpp"

namespace playtest {
namespace {

ParsedLine fault(Command command, std::string found) {
  return {std::move(command), std::move(found)};
}

/// The rest of the line, without the blanks around it.
std::string restOf(std::istream& args) {
  std::string rest;
  std::getline(args >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
    rest.pop_back();
  }
  return rest;
}

/// How many words a command takes after its name; none for one that takes the rest of the line
/// (a file name, a path and a value) or that is unknown.
std::optional<std::size_t> wordsTaken(const std::string& name) {
  static const std::map<std::string, std::size_t> taken = {
      {"tick", 1},  {"down", 3},    {"move", 3},   {"up", 1},    {"tap", 2},    {"key", 1},
      {"alert", 1}, {"suspend", 0}, {"resume", 0}, {"state", 0}, {"objects", 0}};
  const auto it = taken.find(name);
  return it == taken.end() ? std::nullopt : std::optional<std::size_t>(it->second);
}

/// The first word past those the command takes ("tick 1 000" is not a thousand ticks), or
/// nothing when there is none.
std::optional<std::string> wordTooMany(const std::string& name, const std::string& line) {
  const auto taken = wordsTaken(name);
  if (!taken) {
    return std::nullopt;
  }
  std::istringstream words(line);
  std::string word;
  for (std::size_t i = 0; i <= *taken + 1; ++i) {
    if (!(words >> word)) {
      return std::nullopt;
    }
  }
  return word;
}

ParsedLine fingerArguments(Command command, std::istream& args) {
  auto problem =
      command.name == "tap" ? std::nullopt : readNumber(args, command.finger, "finger number");
  if (!problem && command.name != "up") {
    problem = readNumber(args, command.x, "position X Y");
    if (!problem) {
      problem = readNumber(args, command.y, "position X Y");
    }
  }
  if (problem) {
    return fault(std::move(command), *problem);
  }
  return {std::move(command), {}};
}

ParsedLine checkArguments(Command command, std::istream& args) {
  if (!(args >> command.text)) {
    return fault(std::move(command), "no state path");
  }
  const std::string rest = restOf(args);
  auto value = valueOf(rest);
  if (!value) {
    return fault(std::move(command), "JSON that does not parse: " + rest);
  }
  command.value = std::move(*value);
  return {std::move(command), {}};
}

ParsedLine arguments(Command command, std::istream& args) {
  const std::string& name = command.name;
  if (name == "down" || name == "move" || name == "up" || name == "tap") {
    return fingerArguments(std::move(command), args);
  }
  if (name == "until" || name == "expect") {
    return checkArguments(std::move(command), args);
  }
  std::optional<std::string> problem;
  if (name == "tick") {
    problem = readNumber(args, command.count, "number of ticks");
    if (!problem && command.count < 0) {
      problem = "a negative number of ticks";
    }
  } else if (name == "alert") {
    problem = readNumber(args, command.count, "button number");
  } else if (name == "key") {
    args >> command.text;
    if (command.text != "back") {
      problem = "no key \"" + command.text + "\" (only back)";
    }
  } else if (name == "shot") {
    std::getline(args >> std::ws, command.text);
    if (command.text.empty()) {
      problem = "no file name";
    }
  } else if (name != "suspend" && name != "resume" && name != "state" && name != "objects") {
    problem = "an unknown command \"" + name + "\"";
  }
  if (problem) {
    return fault(std::move(command), *problem);
  }
  return {std::move(command), {}};
}

}  // namespace

ParsedLine parseLine(const std::string& line) {
  const std::string text = withoutComment(line);
  std::istringstream args(text);
  Command command;
  if (!(args >> command.name)) {
    return {};
  }
  if (const auto extra = wordTooMany(command.name, text)) {
    return fault(std::move(command), "a word too many \"" + *extra + "\"");
  }
  return arguments(std::move(command), args);
}

std::string withoutComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

const Report* lookUp(const Report& state, const std::string& path) {
  const Report* node = &state;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '.')) {
    if (node->is_object()) {
      const auto it = node->find(part);
      if (it == node->end()) {
        return nullptr;
      }
      node = &*it;
    } else if (node->is_array()) {
      // Digits alone; a number too large for an index is past the end of any list.
      std::size_t index = 0;
      const char* end = part.data() + part.size();
      const auto [stop, fault] = std::from_chars(part.data(), end, index);
      if (part.empty() || stop != end || fault != std::errc() || index >= node->size()) {
        return nullptr;
      }
      node = &(*node)[index];
    } else {
      return nullptr;
    }
  }
  return node;
}

}  // namespace playtest
