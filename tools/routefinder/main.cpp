// routefinder: finds a finger schedule that clears a level with three stars for every seed it
// is checked on, and writes it as a playtest script (tests/routes/levelN.txt).

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "level_option.hpp"
#include "progress.hpp"
#include "route_file.hpp"
#include "run_end.hpp"
#include "screens/command_line.hpp"
#include "search.hpp"

namespace {

/// The seeds among 1..count on which the script fails.
std::vector<std::uint64_t> failingSeeds(const std::string& script,
                                        const routefinder::SearchOptions& options, int count) {
  std::vector<std::uint64_t> failing;
  // Not quiet even in a verbose run, since the jump report belongs to the search and nothing else
  // speaks during the checks.
  routefinder::Progress progress(false);
  for (int seed = 1; seed <= count; ++seed) {
    progress.show("level " + std::to_string(options.level) + ": checking the route on seed " +
                  std::to_string(seed) + " of " + std::to_string(count));
    const std::string failure =
        routefinder::checkScript(script, options.level, seed, options.assets);
    if (failure.empty()) {
      continue;
    }
    // The progress line has no newline of its own, so it is closed before the failure is printed;
    // the next `show` starts a fresh one.
    progress.end();
    std::fprintf(stderr, "seed %d: %s\n", seed, failure.c_str());
    failing.push_back(seed);
  }
  return failing;
}

/// "1 7 4242": a list of seeds as the option takes it.
std::string joined(const std::vector<std::uint64_t>& seeds) {
  std::string text;
  for (const std::uint64_t seed : seeds) {
    text += (text.empty() ? "" : " ") + std::to_string(seed);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Finds a route that clears a level with three stars by touches alone."};
  // Holds the defaults as well as the parsed values, so each help text has to be built from it
  // before the parse overwrites it.
  routefinder::SearchOptions options;
  std::string assets;
  std::string out;
  int checks = 20;
  cli.add_option("--level", options.level, "the level")
      ->required()
      ->check(playtest::levelOfTheGame());
  // Each default is shown from the value that the option starts with.
  const auto withDefault = [](const std::string& what, const std::string& value) {
    return what + " (default: " + value + ")";
  };
  cli.add_option("--seeds", options.seeds,
                 withDefault("seeds played during the search", joined(options.seeds)));
  cli.add_option("--check", checks,
                 withDefault("seeds 1..N the route is checked on", std::to_string(checks)));
  cli.add_option("--workers", options.workers,
                 withDefault("candidates played at once", std::to_string(options.workers)));
  cli.add_option("--assets", assets,
                 withDefault("the assets folder", "the one beside the program"));
  cli.add_option("--out", out, withDefault("where the script goes", "standard output"));
  cli.add_flag("--verbose", options.verbose, "report each kept jump");
  CLI11_PARSE(cli, argc, argv);
  try {
    std::optional<routefinder::RouteFile> file;
    if (!out.empty()) {
      // Made before the search so that an unwritable path throws within seconds. Without --out it
      // stays empty and the script goes to standard output.
      file.emplace(out);
    }
    screens::CommandLine line;
    line.assets = assets;
    // Only the resolved assets folder is kept from these host options; the temporary directory
    // merely fills the data folder's place, and each game is given its own later.
    options.assets =
        screens::hostOptions(line, std::filesystem::temp_directory_path(), true).assets;
    // A seed that the route fails on joins the search, which starts again.
    for (int round = 0; round < 4; ++round) {
      const routefinder::Found found = routefinder::findRoute(options);
      // Rounded up, as a part of a pill cannot be collected: of 57 pills, 0.8 gives 45.6, so 46
      // are needed.
      const int needed = static_cast<int>(std::ceil(0.8 * found.pillsTotal));
      std::fprintf(stderr, "level %d: %s, %d of %d pills (%d needed), %d jumps\n", options.level,
                   found.finished ? "finished" : "not finished", found.pills, found.pillsTotal,
                   needed, found.schedule.jumps());
      if (!found.finished) {
        std::fprintf(stderr, "level %d: %s\n", options.level,
                     routefinder::whereTheRunEnds(options, found.furthestX).c_str());
        // Leaving here without a write lets the RouteFile's destructor remove its scratch file,
        // and whatever stood at the path stays.
        return 1;
      }
      const std::string script = routefinder::routeScript(options.level, found);
      const std::vector<std::uint64_t> failing = failingSeeds(script, options, checks);
      if (failing.empty()) {
        if (file) {
          file->write(script);
        } else {
          std::cout << script;
        }
        // The script is written in both cases. 0 means that the pills suffice for three stars, 2
        // that the route finishes and passes its checks with too few of them.
        return found.pills >= needed ? 0 : 2;
      }
      // Only the first failing seed joins, as each one adds a game to every candidate played: if
      // seeds 4 and 9 fail, 4 is added, and 9 gets its turn only if the next route still fails
      // there.
      options.seeds.push_back(failing.front());
    }
    // Four rounds have each found a route that failed on some seed; none of them is written.
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "routefinder: %s\n", error.what());
    return 1;
  }
}
