/*
 * Runs parsed script lines against the game, feeding input, advancing ticks and testing the state
 * report. runScript passes each line to Script::run, which parses it and calls the handler named
 * by its table row; the first Outcome that is not ok ends the script. Time moves only in ticks(),
 * so commands such as "down" or "key" send their input without advancing the game. The fingers
 * held are remembered between commands, because "move" and "up" are valid only after a "down".
 */
#include "script.hpp"

#include <filesystem>
#include <istream>
#include <ostream>

#include "report.hpp"

namespace playtest {
namespace {

Outcome failed(std::string found) { return {false, std::move(found)}; }

Outcome notDown(long long finger) {
  return failed("finger " + std::to_string(finger) + " is not down");
}

}  // namespace

int runScript(Script& script, std::istream& in, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments count too, so the number in the message matches the script's text.
    ++number;
    const Outcome outcome = script.run(line);
    script.flush();
    if (!outcome.ok) {
      err << "playtest: line " << number << ": " << excerpt(line) << "\n  found: " << outcome.found
          << '\n';
      return 1;
    }
  }
  return 0;
}

bool Script::exited() const { return app_->game().platform.system.exitRequested(); }

// Stops early once the game asks to exit, so fewer than count ticks may run; the next command then
// fails in run().
void Script::ticks(int count) {
  for (int i = 0; i < count && !exited(); ++i) {
    app_->host().tick();
  }
}

Outcome Script::run(const std::string& line) {
  const ParsedLine parsed = parseLine(line);
  // Blank lines and comments pass even after the game has exited. Past the checks below, the name
  // is known and the fault empty, which is what guarantees that parsed.row is not null.
  if (parsed.command.name.empty()) {
    return {};
  }
  if (exited()) {
    return failed("the game has exited");
  }
  if (!parsed.fault.empty()) {
    return failed(parsed.fault);
  }
  return (this->*parsed.row->run)(parsed.command);
}

Outcome Script::tick(const Command& command) {
  ticks(command.count);
  return {};
}

Outcome Script::key(const Command&) {
  platform::Input& input = app_->game().platform.input;
  input.key({"back", platform::KeyEvent::Phase::Down});
  input.key({"back", platform::KeyEvent::Phase::Up});
  return {};
}

Outcome Script::alert(const Command& command) {
  platform::System& system = app_->game().platform.system;
  const platform::OpenAlert* alert = system.alert();
  if (alert == nullptr) {
    return failed("no alert open");
  }
  const auto buttons = static_cast<int>(alert->buttons.size());
  // Buttons are numbered from 1, so with two buttons 1 and 2 are accepted and 0 and 3 refused.
  if (command.count < 1 || command.count > buttons) {
    return failed("no button " + std::to_string(command.count) + " (the alert has " +
                  std::to_string(buttons) + ")");
  }
  system.pressAlertButton(command.count);
  return {};
}

Outcome Script::suspend(const Command&) {
  app_->host().suspend();
  return {};
}

Outcome Script::resume(const Command&) {
  app_->host().resume();
  return {};
}

Outcome Script::state(const Command&) {
  *out_ << stateOf(*app_).dump() << '\n';
  return {};
}

Outcome Script::objects(const Command&) {
  *out_ << objectsOf(*app_).dump() << '\n';
  return {};
}

Outcome Script::shot(const Command& command) {
  if (!app_->host().shot(command.text)) {
    return failed("the picture could not be written");
  }
  return {};
}

Outcome Script::down(const Command& command) {
  app_->game().platform.input.fingerDown(command.finger, command.x, command.y);
  // The last position is kept because "up" gives no coordinates: the finger is lifted where it was
  // last put down or moved to.
  fingers_[command.finger] = {command.x, command.y};
  return {};
}

Outcome Script::move(const Command& command) {
  const auto held = fingers_.find(command.finger);
  if (held == fingers_.end()) {
    return notDown(command.finger);
  }
  app_->game().platform.input.fingerMove(command.finger, command.x, command.y);
  held->second = {command.x, command.y};
  return {};
}

Outcome Script::up(const Command& command) {
  const auto held = fingers_.find(command.finger);
  if (held == fingers_.end()) {
    return notDown(command.finger);
  }
  app_->game().platform.input.fingerUp(command.finger, held->second.x, held->second.y);
  fingers_.erase(held);
  return {};
}

// Uses finger 0 without entering it in fingers_, so a later "up 0" does not find it through a tap.
// The tick in between lets the game run once with the finger down before it is lifted.
Outcome Script::tap(const Command& command) {
  platform::Input& input = app_->game().platform.input;
  input.fingerDown(0, command.x, command.y);
  ticks(1);
  input.fingerUp(0, command.x, command.y);
  ticks(1);
  return {};
}

// A path that leads nowhere counts as not holding, even when the expected value is null. The
// comparison is by JSON value, so the number 3 does not equal the text "3".
bool Script::holds(const Command& command) const {
  const Report state = stateOf(*app_);
  const Report* value = lookUp(state, command.text);
  return value != nullptr && *value == command.value;
}

std::string Script::found(const Command& command) const {
  const Report state = stateOf(*app_);
  const Report* value = lookUp(state, command.text);
  return value != nullptr ? value->dump() : "nothing at " + excerpt(command.text);
}

Outcome Script::expect(const Command& command) {
  return holds(command) ? Outcome{} : failed(found(command));
}

// The state is tested before each tick, so a condition already true costs no time. It is also
// tested before the exit, so one that comes true on the tick that ends the game still succeeds.
Outcome Script::until(const Command& command) {
  for (int i = 0; i < kUntilLimit; ++i) {
    if (holds(command)) {
      return {};
    }
    if (exited()) {
      return failed("the game has exited");
    }
    ticks(1);
  }
  // The loop ends with a tick, so the state after the last one needs this further test.
  if (holds(command)) {
    return {};
  }
  return failed(found(command) + " after " + std::to_string(kUntilLimit) + " ticks");
}

}  // namespace playtest
