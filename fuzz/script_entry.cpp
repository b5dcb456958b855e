// A playtest script, read line by line as playtest reads it, each state path looked up in a
// state report of the documented shape.

#include <sstream>
#include <string>

#include "commands.hpp"
#include "entries.hpp"

namespace fuzz {
namespace {

const playtest::Report& sampleState() {
  static const playtest::Report state = playtest::Report::parse(R"({
    "tick": 812, "scene": "sceneGame", "overlay": null, "changing": false, "alert": null,
    "texts": ["Level: 1", "6", "3"], "masterVolume": 1, "links": [],
    "channels": {"1": "audio/music.wav", "3": "audio/running.wav"},
    "run": {"level": 1, "started": true, "paused": false, "dead": false, "finished": false,
            "lives": 3, "pills": 6, "pillsTotal": 79, "scroll": 1240, "y": 381.6,
            "onGround": true},
    "live": {"objects": 311, "bodies": 96, "timers": 4, "tweens": 0, "listeners": 5}})");
  return state;
}

}  // namespace

void feedScript(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  std::string line;
  while (std::getline(in, line)) {
    const playtest::ParsedLine parsed = playtest::parseLine(line);
    const std::string& name = parsed.command.name;
    if (parsed.fault.empty() && (name == "until" || name == "expect")) {
      const playtest::Report* found = playtest::lookUp(sampleState(), parsed.command.text);
      (void)(found != nullptr && *found == parsed.command.value);
    }
  }
}

}  // namespace fuzz
