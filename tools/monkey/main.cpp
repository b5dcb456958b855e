// monkey: random input on the real game, headless, until a check fails or the ticks are spent.
// Prints the report as one line of JSON and exits with 1 when a check failed.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "monkey.hpp"

namespace {

nlohmann::json toJson(const monkey::Live& live) {
  return {{"objects", live.objects},
          {"bodies", live.bodies},
          {"timers", live.timers},
          {"tweens", live.tweens},
          {"listeners", live.listeners}};
}

nlohmann::json toJson(const monkey::Report& report, double seconds) {
  return {{"ticks", report.ticks},
          {"seconds", seconds},
          {"recoveries", report.recoveries},
          {"relaunches", report.relaunches},
          {"peak", toJson(report.peak)},
          {"ticksIn", report.ticksIn},
          {"fault", report.fault}};
}

}  // namespace

// The report goes to standard output even when a check failed, and the fault is then repeated with
// its seed on standard error, so a caller can parse the one and a reader sees the other.
int main(int argc, char** argv) {
  CLI::App cli{"Sends seeded random input to the game, headless, and checks that it holds."};
  monkey::Options options;
  std::string data, assets;
  cli.add_option("--seed", options.seed, "seed of the input and of the game");
  cli.add_option("--ticks", options.ticks, "how many ticks to run");
  cli.add_option("--recover-every", options.recoverEvery,
                 "ticks between two walks back to the title (0: never)");
  cli.add_option("--progress", options.progressEvery, "print the report every this many ticks");
  cli.add_option("--data", data, "the saves' folder (default: a fresh temporary one)");
  cli.add_option("--assets", assets, "the assets folder");
  std::string trace;
  cli.add_option("--trace", trace, "write the input as a playtest script to this file");
  CLI11_PARSE(cli, argc, argv);
  std::ofstream traceFile;
  if (!trace.empty()) {
    traceFile.open(trace);
    // The options hold only a pointer, so the stream is declared outside the try block and
    // outlives the monkey that writes to it.
    options.trace = &traceFile;
  }
  // An empty string is passed on as it is: the Monkey constructor then makes the temporary folder.
  options.data = data;
  options.assets = assets;
  // Taken before the monkey is built, so the seconds include the first launch of the game.
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // Progress goes to standard error, which leaves the final report as the only line on standard
  // output.
  options.progress = [&](const monkey::Report& report) {
    std::cerr << toJson(report, elapsed()).dump() << std::endl;
  };
  try {
    monkey::Monkey monkey(options);
    const monkey::Report report = monkey.run();
    std::cout << toJson(report, elapsed()).dump() << std::endl;
    if (!report.fault.empty()) {
      std::fprintf(stderr, "monkey: seed %llu: %s\n", static_cast<unsigned long long>(options.seed),
                   report.fault.c_str());
      return 1;
    }
    return 0;
  } catch (const std::exception& error) {
    // An exception ends the run without a report; its exit code is the same as for a failed check.
    std::fprintf(stderr, "monkey: %s\n", error.what());
    return 1;
  }
}
