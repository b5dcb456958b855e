// Rooftop Remedy: reads the options, makes the host and starts the game in a window.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "screens/app.hpp"
#include "screens/command_line.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Rooftop Remedy: run across the hospital's rooftops."};
  screens::CommandLine options;
  const std::filesystem::path defaultData = screens::userDataFolder();
  screens::addHostOptions(cli, options, "the user data folder, " + defaultData.string());
  CLI11_PARSE(cli, argc, argv);
  try {
    screens::App app(screens::hostOptions(options, defaultData, false));
    app.launch();
    app.host().run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rooftop: %s\n", error.what());
    return 1;
  }
  return 0;
}
