#include "lines.hpp"

#include <charconv>
#include <sstream>

namespace playtest {
namespace {

ParsedLine fault(std::string found) { return {{}, std::move(found)}; }

/// The rest of the line as JSON; a bare word is taken as a text.
Report restAsJson(std::istream& args) {
  std::string rest;
  std::getline(args >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
    rest.pop_back();
  }
  const Report parsed = Report::parse(rest, nullptr, false);
  return parsed.is_discarded() ? Report(rest) : parsed;
}

ParsedLine fingerArguments(Command command, std::istream& args) {
  if (command.name == "tap") {
    if (!(args >> command.x >> command.y)) {
      return fault("no position X Y");
    }
    return {command, {}};
  }
  if (!(args >> command.finger)) {
    return fault("no finger number");
  }
  if (command.name != "up" && !(args >> command.x >> command.y)) {
    return fault("no position X Y");
  }
  return {command, {}};
}

ParsedLine arguments(Command command, std::istream& args) {
  const std::string& name = command.name;
  if (name == "tick") {
    if (!(args >> command.count) || command.count < 0) {
      return fault("no number of ticks");
    }
  } else if (name == "down" || name == "move" || name == "up" || name == "tap") {
    return fingerArguments(command, args);
  } else if (name == "until" || name == "expect") {
    if (!(args >> command.text)) {
      return fault("no state path");
    }
    command.value = restAsJson(args);
  } else if (name == "key") {
    args >> command.text;
    if (command.text != "back") {
      return fault("no key \"" + command.text + "\" (only back)");
    }
  } else if (name == "alert") {
    if (!(args >> command.count)) {
      return fault("no button number");
    }
  } else if (name == "shot") {
    std::getline(args >> std::ws, command.text);
    if (command.text.empty()) {
      return fault("no file name");
    }
  } else if (name != "suspend" && name != "resume" && name != "state" && name != "objects") {
    return fault("an unknown command \"" + name + "\"");
  }
  return {command, {}};
}

}  // namespace

ParsedLine parseLine(const std::string& line) {
  std::istringstream args(withoutComment(line));
  Command command;
  if (!(args >> command.name)) {
    return {};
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
