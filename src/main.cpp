// Rooftop Remedy: reads the options, makes the host and starts the game in a window.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "screens/app.hpp"
#include "screens/command_line.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Rooftop Remedy: run across the hospital's rooftops."};
  screens::CommandLine options;
  screens::addHostOptions(cli, options);
  CLI11_PARSE(cli, argc, argv);
  try {
    screens::App app(screens::hostOptions(options, screens::userDataFolder(), false));
    app.launch();
    app.host().run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rooftop: %s\n", error.what());
    return 1;
  }
  return 0;
}
