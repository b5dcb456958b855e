#pragma once
// The search for a route. A handful of games, one for each seed, are played side by side up to
// the schedule found so far; each candidate continuation is tried in a forked copy of the whole
// process, which is a snapshot of every game for the price of copy-on-write pages. A candidate
// is a first jump (after a wait, held one to three slots) judged by the best second jump that
// can follow it; the best first jump is kept and the search goes on from there. When every
// candidate dies, the last kept jump is banned and the games are played again to before it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "schedule.hpp"

namespace routefinder {

struct SearchOptions {
  int level = 1;
  std::vector<std::uint64_t> seeds{1};
  std::filesystem::path assets;
  int workers = 8;
  int waitSlots = 8;        ///< how far ahead a first or second jump may start
  int tailSlots = 8;        ///< slots played after the last jump of a candidate
  int maxBacktracks = 400;  ///< steps back before the search gives up
  bool verbose = false;
};

struct Found {
  Schedule schedule;
  bool finished = false;
  int pills = 0;
  int pillsTotal = 0;
  /// The furthest the kept route came, in the level's x of the hero.
  double furthestX = 0;
};

Found findRoute(const SearchOptions& options);

/// The whole playtest script of a schedule, with its closing checks.
std::string routeScript(int level, const Found& found);

/// Plays a script on a fresh game with the given seed; the failing line and what was found, or
/// an empty text when it passes.
std::string checkScript(const std::string& script, int level, std::uint64_t seed,
                        const std::filesystem::path& assets);

}  // namespace routefinder
