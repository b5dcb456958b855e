#include "script.hpp"

#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "report.hpp"

namespace playtest {
namespace {

using json = Report;

Outcome failed(std::string found) { return {false, std::move(found)}; }

/// The rest of the line as JSON; a bare word is taken as a text.
json expected(std::istream& args) {
  std::string rest;
  std::getline(args >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
    rest.pop_back();
  }
  const json parsed = json::parse(rest, nullptr, false);
  return parsed.is_discarded() ? json(rest) : parsed;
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
  while (!script.exited() && std::getline(in, line)) {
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
  std::istringstream args(withoutComment(line));
  std::string name;
  if (!(args >> name)) {
    return {};
  }
  return command(name, args);
}

Outcome Script::command(const std::string& name, std::istream& args) {
  platform::Context& p = app_->game().platform;
  if (name == "tick") {
    int count = 0;
    if (!(args >> count) || count < 0) {
      return failed("no number of ticks");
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
    if (!(args >> button)) {
      return failed("no button number");
    }
    if (p.system.alert() == nullptr) {
      return failed("no alert open");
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
  if (name == "tap") {
    if (!(args >> x >> y)) {
      return failed("no position X Y");
    }
    input.fingerDown(id, x, y);
    ticks(1);
    input.fingerUp(id, x, y);
    ticks(1);
    return {};
  }
  if (!(args >> id)) {
    return failed("no finger number");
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
  if (!(args >> x >> y)) {
    return failed("no position X Y");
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
  const json want = expected(args);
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
