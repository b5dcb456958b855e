// The playtest program's own contract: --level leaves the play scene made and unmoved for the
// first command, with the progress store as the grid leaves it, and a failing line is reported
// with its number and what was found, ending the script with 1.

#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.hpp"
#include "levelselect/settings.hpp"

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
  EXPECT_EQ(stored["starsOnLevel"].size(),
            static_cast<std::size_t>(levelselect::LevelSelectSettings{}.totalLevels));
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
           // A line almost right fails at once rather than checking nothing.
           Case{"tick 2x", "playtest: line 1: tick 2x\n  found: a malformed number \"2x\"\n", 0},
           Case{"tick 1e3", "playtest: line 1: tick 1e3\n  found: a malformed number \"1e3\"\n", 0},
           Case{"tick 1 000", "playtest: line 1: tick 1 000\n  found: a word too many \"000\"\n",
                0},
           Case{"key back now",
                "playtest: line 1: key back now\n  found: a word too many \"now\"\n", 0},
           Case{"tap 480 5OO",
                "playtest: line 1: tap 480 5OO\n  found: a malformed number \"5OO\"\n", 0},
           Case{"tick 1\nuntil run.started tru",
                "playtest: line 2: until run.started tru\n  found: JSON that does not parse: tru\n",
                1},
           Case{"expect run.lives [3",
                "playtest: line 1: expect run.lives [3\n  found: JSON that does not parse: [3\n",
                0},
           Case{"key back\nalert 3",
                "playtest: line 2: alert 3\n  found: no button 3 (the alert has 2)\n", 0},
           Case{"key back\nalert 2\n# gone\n\nexpect tick 99999",
                "playtest: line 5: expect tick 99999\n  found: the game has exited\n", 0},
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

// A line of megabytes that is refused is quoted cut short, in the echo of the line and in what
// was found in it, never whole; a character of several bytes is never cut in two.
TEST(Playtest, AVeryLongRefusedLineIsQuotedCutShort) {
  const std::string digits(200000, '7');
  std::string accents;
  for (int i = 0; i < 100000; ++i) {
    accents += "\u00e9";
  }
  for (const std::string& line : {"tick 1 " + digits, "tick " + digits, "z" + accents,
                                  "expect run.lives [" + digits, "expect " + digits + " 3"}) {
    StraightToLevel g(7);
    EXPECT_EQ(g.runScript("tick 1\n" + line), 1);
    const std::string report = g.err.str();
    EXPECT_LT(report.size(), 600u) << report.substr(0, 600);
    EXPECT_EQ(report.rfind("playtest: line 2: " + line.substr(0, 7), 0), 0u) << report;
    EXPECT_NE(report.find("... (" + std::to_string(line.size()) + " bytes)"), std::string::npos)
        << report;
    EXPECT_NO_THROW((void)json(report).dump()) << "the report is whole characters";
  }
}

}  // namespace
}  // namespace screens::testing
