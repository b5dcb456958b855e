// The playtest program's own contract: --level leaves the play scene made and unmoved for the
// first command, with the progress store as the grid leaves it, and a failing line is reported
// with its number and what was found, ending the script with 1.

#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.hpp"

namespace screens::testing {
namespace {

using nlohmann::json;

struct StraightToLevel : GameFixture {
  explicit StraightToLevel(int level) : GameFixture(GameSetup().withoutCard()) {
    app->enterLevel(level);
  }
  /// The exit code; what the script printed stays in `out`, its failure report in `err`.
  int runScript(const std::string& lines) {
    std::istringstream in(lines);
    return playtest::runScript(*script, in, err);
  }
  std::ostringstream err;
};

TEST(Playtest, LevelOptionLeavesTheSceneMadeAndNothingMoved) {
  StraightToLevel g(7);
  g.run(
      "expect tick 0\nexpect scene sceneGame\nexpect changing false\nexpect overlay null\n"
      "expect run.level 7\nexpect run.started false\nexpect run.scroll 0\nexpect run.y -150");
  const json stored = g.stored("qellm_levels");
  EXPECT_EQ(stored["currentPage"], 2);
  EXPECT_EQ(stored["locked"][6], false);
  EXPECT_EQ(stored["starsOnLevel"].size(), 18u);
}

TEST(Playtest, AFailingLineIsReportedAndEndsTheScript) {
  struct Case {
    std::string script;
    std::string report;
    int tick;  ///< where the game stands once the script has ended
  };
  for (const Case& c : {
           Case{"tick 2\n# a note\n\nexpect run.lives 4\ntick 5",
                "playtest: line 4: expect run.lives 4\n  found: 3\n", 2},
           Case{"jump", "playtest: line 1: jump\n  found: an unknown command \"jump\"\n", 0},
           Case{"until run.level 2\ntick 1",
                "playtest: line 1: until run.level 2\n  found: 7 after 6000 ticks\n", 6000},
           Case{"up 3", "playtest: line 1: up 3\n  found: finger 3 is not down\n", 0},
       }) {
    StraightToLevel g(7);
    EXPECT_EQ(g.runScript(c.script), 1) << c.script;
    EXPECT_EQ(g.err.str(), c.report);
    EXPECT_EQ(g.state()["tick"], c.tick) << c.script;
  }
  StraightToLevel g(7);
  EXPECT_EQ(g.runScript("tick 3 # three ticks\nstate\nuntil tick 10"), 0);
  EXPECT_EQ(json::parse(g.out.str())["tick"], 3);
  EXPECT_EQ(g.state()["tick"], 10);
}

}  // namespace
}  // namespace screens::testing
