// playtest: the real game with no window, no sound device and no waiting, driven by a script of
// commands read from a file or from standard input.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "level_option.hpp"
#include "screens/app.hpp"
#include "screens/command_line.hpp"
#include "script.hpp"

int main(int argc, char** argv) {
  CLI::App cli{
      "Runs the game with no window, no sound and no waiting, under a script of commands,\n"
      "one a line (# starts a comment):\n" +
      playtest::commandHelp() +
      "A value is JSON or a bare text (until scene sceneGame). A failing check, a malformed\n"
      "number or value, a word too many, a button the alert lacks and any command after the\n"
      "game has exited print the line and end the script with 1."};
  screens::CommandLine options;
  screens::addHostOptions(cli, options, "a fresh temporary folder, removed when the run ends");
  // There is no window here: the size is that of the screen drawn off screen.
  const platform::HostOptions defaults;
  cli.get_option("--size")->description(
      "size of the screen, which the game lays itself out for and shot draws, such as 1440x960 "
      "(default: " +
      std::to_string(defaults.windowWidth) + "x" + std::to_string(defaults.windowHeight) + ")");
  std::uint64_t seed = 1;
  int level = 0;
  std::string scriptFile;
  cli.add_option("--seed", seed, "seed of the game's random numbers")->capture_default_str();
  cli.add_option("--level", level, "go straight to this level after start-up")
      ->check(playtest::levelOfTheGame());
  cli.add_option("SCRIPT", scriptFile, "the script; standard input when absent")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(cli, argc, argv);
  try {
    // Without --data the run saves into a folder of its own, which ends with the run (after
    // the game, which may still save as it ends).
    std::optional<screens::TemporaryFolder> scratch;
    if (options.data.empty()) {
      scratch.emplace();
    }
    platform::HostOptions host =
        screens::hostOptions(options, scratch ? scratch->path() : std::filesystem::path(), true);
    host.seed = seed;
    screens::App app(host);
    app.launch(level == 0);
    if (level != 0) {
      app.enterLevel(level);
    }
    playtest::Script script(app, std::cout);
    if (scriptFile.empty()) {
      return playtest::runScript(script, std::cin, std::cerr);
    }
    std::ifstream in(scriptFile);
    return playtest::runScript(script, in, std::cerr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "playtest: %s\n", error.what());
    return 1;
  }
}
