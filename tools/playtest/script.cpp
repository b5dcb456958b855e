#include "script.hpp"

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "report.hpp"
#include "words.hpp"

namespace playtest {
namespace {

using json = Report;

Outcome failed(std::string found) { return {false, std::move(found)}; }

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

}  // namespace

std::string withoutComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

int runScript(Script& script, std::istream& in, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const Outcome outcome = script.run(line);
    script.flush();
    if (!outcome.ok) {
      err << "playtest: line " << number << ": " << line << "\n  found: " << outcome.found << '\n';
      return 1;
    }
  }
  return 0;
}

bool Script::exited() const { return app_->game().platform.system.exitRequested(); }

void Script::ticks(int count) {
  for (int i = 0; i < count && !exited(); ++i) {
    app_->host().tick();
  }
}

Outcome Script::run(const std::string& line) {
  const std::string text = withoutComment(line);
  std::istringstream args(text);
  std::string name;
  if (!(args >> name)) {
    return {};
  }
  if (exited()) {
    return failed("the game has exited");
  }
  if (const auto extra = wordTooMany(name, text)) {
    return failed("a word too many \"" + *extra + "\"");
  }
  return command(name, args);
}

Outcome Script::command(const std::string& name, std::istream& args) {
  platform::Context& p = app_->game().platform;
  if (name == "tick") {
    int count = 0;
    if (const auto fault = readNumber(args, count, "number of ticks")) {
      return failed(*fault);
    }
    if (count < 0) {
      return failed("a negative number of ticks");
    }
    ticks(count);
    return {};
  }
  if (name == "down" || name == "move" || name == "up" || name == "tap") {
    return finger(name, args);
  }
  if (name == "until" || name == "expect") {
    return check(name, args);
  }
  if (name == "key") {
    std::string key;
    args >> key;
    if (key != "back") {
      return failed("no key \"" + key + "\" (only back)");
    }
    p.input.key({"back", platform::KeyEvent::Phase::Down});
    p.input.key({"back", platform::KeyEvent::Phase::Up});
    return {};
  }
  if (name == "alert") {
    int button = 0;
    if (const auto fault = readNumber(args, button, "button number")) {
      return failed(*fault);
    }
    const platform::OpenAlert* alert = p.system.alert();
    if (alert == nullptr) {
      return failed("no alert open");
    }
    const auto buttons = static_cast<int>(alert->buttons.size());
    if (button < 1 || button > buttons) {
      return failed("no button " + std::to_string(button) + " (the alert has " +
                    std::to_string(buttons) + ")");
    }
    p.system.pressAlertButton(button);
    return {};
  }
  if (name == "suspend") {
    app_->host().suspend();
    return {};
  }
  if (name == "resume") {
    app_->host().resume();
    return {};
  }
  if (name == "state") {
    *out_ << stateOf(*app_).dump() << '\n';
    return {};
  }
  if (name == "objects") {
    *out_ << objectsOf(*app_).dump() << '\n';
    return {};
  }
  if (name == "shot") {
    std::string file;
    std::getline(args >> std::ws, file);
    if (file.empty()) {
      return failed("no file name");
    }
    if (!app_->host().shot(file)) {
      return failed("the picture could not be written");
    }
    return {};
  }
  return failed("an unknown command \"" + name + "\"");
}

Outcome Script::finger(const std::string& name, std::istream& args) {
  platform::Input& input = app_->game().platform.input;
  long long id = 0;
  double x = 0, y = 0;
  const auto position = [&] {
    auto fault = readNumber(args, x, "position X Y");
    return fault ? fault : readNumber(args, y, "position X Y");
  };
  if (name == "tap") {
    if (const auto fault = position()) {
      return failed(*fault);
    }
    input.fingerDown(id, x, y);
    ticks(1);
    input.fingerUp(id, x, y);
    ticks(1);
    return {};
  }
  if (const auto fault = readNumber(args, id, "finger number")) {
    return failed(*fault);
  }
  if (name == "up") {
    const auto held = fingers_.find(id);
    if (held == fingers_.end()) {
      return failed("finger " + std::to_string(id) + " is not down");
    }
    input.fingerUp(id, held->second.x, held->second.y);
    fingers_.erase(held);
    return {};
  }
  if (const auto fault = position()) {
    return failed(*fault);
  }
  if (name == "down") {
    input.fingerDown(id, x, y);
  } else {
    if (!fingers_.contains(id)) {
      return failed("finger " + std::to_string(id) + " is not down");
    }
    input.fingerMove(id, x, y);
  }
  fingers_[id] = {x, y};
  return {};
}

Outcome Script::check(const std::string& name, std::istream& args) {
  std::string path;
  if (!(args >> path)) {
    return failed("no state path");
  }
  const std::string rest = restOf(args);
  const std::optional<json> wanted = valueOf(rest);
  if (!wanted) {
    return failed("JSON that does not parse: " + rest);
  }
  const json& want = *wanted;
  const auto found = [&]() -> std::string {
    const json state = stateOf(*app_);
    const json* value = lookUp(state, path);
    return value != nullptr ? value->dump() : "nothing at " + path;
  };
  const auto holds = [&] {
    const json state = stateOf(*app_);
    const json* value = lookUp(state, path);
    return value != nullptr && *value == want;
  };
  if (name == "expect") {
    return holds() ? Outcome{} : failed(found());
  }
  for (int i = 0; i < kUntilLimit; ++i) {
    if (holds()) {
      return {};
    }
    if (exited()) {
      return failed("the game has exited");
    }
    ticks(1);
  }
  if (holds()) {
    return {};
  }
  return failed(found() + " after " + std::to_string(kUntilLimit) + " ticks");
}

}  // namespace playtest
