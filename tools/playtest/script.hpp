#pragma once
// The commands of a playtest script, one a line: ticks, fingers, keys, the life cycle, checks
// of the state and reports. A command that fails says what it found.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "commands.hpp"
#include "lines.hpp"
#include "platform/display/geometry.hpp"
#include "screens/app.hpp"

namespace playtest {

/// How long `until` waits for the state it asks for.
inline constexpr int kUntilLimit = 6000;

struct Outcome {
  bool ok = true;
  std::string found;  ///< what was found instead, when not ok
};

class Script {
 public:
  Script(screens::App& app, std::ostream& out) : app_(&app), out_(&out) {}
  /// Runs one line of a script; blank lines and comments do nothing. A number must be wholly
  /// one, a command takes no word past its own, an alert's button must exist, a value must be
  /// JSON or a bare text, and no command is taken once the game has exited.
  Outcome run(const std::string& line);
  /// The game asked to exit (the exit alert's "Yes").
  [[nodiscard]] bool exited() const;
  void flush() { out_->flush(); }

  // What the commands do, each given its command as read; their rows are in commands.cpp.
  Outcome tick(const Command& command);
  Outcome down(const Command& command);
  Outcome move(const Command& command);
  Outcome up(const Command& command);
  Outcome tap(const Command& command);
  Outcome key(const Command& command);
  Outcome suspend(const Command& command);
  Outcome resume(const Command& command);
  Outcome alert(const Command& command);
  Outcome until(const Command& command);
  Outcome expect(const Command& command);
  Outcome state(const Command& command);
  Outcome objects(const Command& command);
  Outcome shot(const Command& command);

 private:
  /// Whether the state holds the command's value at its path; what it holds there instead.
  [[nodiscard]] bool holds(const Command& command) const;
  [[nodiscard]] std::string found(const Command& command) const;
  void ticks(int count);

  screens::App* app_;
  std::ostream* out_;
  std::map<long long, platform::Vec2> fingers_;
};

/// Runs a script to its end, flushing `out` after each line. At the first line that fails
/// (also any command after the game has exited) it writes that line, with its number, and what
/// was found to `err`, and returns 1; otherwise 0.
int runScript(Script& script, std::istream& in, std::ostream& err);

}  // namespace playtest
