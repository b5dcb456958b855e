/*
 * Drives the real game from script lines so that measurements can repeat the same play. routeFor
 * plays a level's route once in a Session of its own and rewrites it as plain input and tick
 * counts; Session::play then runs such a route tick by tick, with callbacks around each tick, and
 * can stop and go on later. FrameTarget supplies a canvas, in a window or off screen, and finish()
 * ends each frame drawn on it.
 */
#include "session.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "screens/command_line.hpp"

namespace bench {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> routeLines(int level) {
  const char* chosen = std::getenv("ROOFTOP_BENCH_ROUTE");
  const fs::path file = chosen != nullptr && *chosen != '\0'
                            ? fs::path(chosen)
                            : fs::path(ROOFTOP_SOURCE_DIR) / "tests" / "routes" /
                                  ("level" + std::to_string(level) + ".txt");
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  // A missing, unreadable or empty file ends up here alike, with no lines, and gets the route
  // below.
  if (!lines.empty()) {
    return lines;
  }
  // The drop onto the start box takes about two seconds; after it, a jump every 1.3 s.
  lines.push_back("tick 150");
  // Each round is 20 + 58 = 78 ticks, which is 1.3 s at 60 ticks a second; with the drop, the
  // whole route is 150 + 12 * 78 = 1086 ticks.
  for (int i = 0; i < 12; ++i) {
    lines.push_back("down 1 860 500");
    lines.push_back("tick 20");
    lines.push_back("up 1");
    lines.push_back("tick 58");
  }
  return lines;
}

std::string commandOf(const std::string& line) {
  std::istringstream in(playtest::withoutComment(line));
  std::string name;
  in >> name;
  return name;
}

}  // namespace

std::vector<std::string> routeFor(int level) {
  // Waits and checks read the whole state each tick; the play alone is what is measured, so a
  // wait becomes the ticks it took (a run is a function of its seed and input) and checks go.
  std::vector<std::string> play;
  Session session(level);
  for (const std::string& line : routeLines(level)) {
    const std::string name = commandOf(line);
    // Every line is run, even those left out of the result, so a failing check still throws. An
    // `until` that starts at tick 300 and ends at 342 becomes "tick 42".
    const std::int64_t before = session.platform().clock.tick();
    session.run(line);
    if (name == "until") {
      play.push_back("tick " + std::to_string(session.platform().clock.tick() - before));
    } else if (name != "expect" && name != "state" && name != "objects" && name != "shot" &&
               !name.empty()) {
      play.push_back(line);
    }
  }
  return play;
}

Session::Session(int level, int width, int height, const platform::Canvas* drawsInto,
                 const std::string& assets) {
  screens::CommandLine options;
  options.assets = assets.empty() ? (fs::path(ROOFTOP_SOURCE_DIR) / "assets").string() : assets;
  options.size = std::to_string(width) + "x" + std::to_string(height);
  const platform::HostOptions host = screens::hostOptions(options, data_.path(), true);
  app_ = std::make_unique<screens::App>(host);
  app_->launch(false);
  if (drawsInto != nullptr) {
    platform().display.useCanvas(*drawsInto);
  }
  app_->enterLevel(level);
  script_ = std::make_unique<playtest::Script>(*app_, sink_);
}

Session::~Session() {
  // The folder's path comes from the app, so it is copied before the app goes. The script was
  // built on the app and goes first; the files go last, once the game is closed. The error code
  // keeps a failed removal from throwing out of the destructor.
  const fs::path data = app_->host().context().store.folder();
  script_.reset();
  app_.reset();
  std::error_code error;
  fs::remove_all(data, error);
}

void Session::run(const std::string& line) {
  const playtest::Outcome outcome = script_->run(line);
  if (!outcome.ok) {
    throw std::runtime_error(line + ": found " + outcome.found);
  }
}

void Session::runAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    run(line);
  }
}

// The place in the route lives in members, so later calls must pass the same route, and `until`
// counts from its start, not from this call. With "tick 150" and `until` 100, 50 ticks stay
// pending; a call with 160 runs those first, then 10 more from the lines that follow. Lines handed
// to run() add nothing to the count, which is why waits should already be ticks, as routeFor
// leaves them.
int Session::play(const std::vector<std::string>& route, const std::function<void()>& frame,
                  int until, const std::function<void()>& beforeTick) {
  const auto tickOnce = [&] {
    if (beforeTick) {
      beforeTick();
    }
    app_->host().tick();
    ++ticksPlayed_;
    frame();
  };
  while (until < 0 || ticksPlayed_ < until) {
    if (pendingTicks_ > 0) {
      --pendingTicks_;
      tickOnce();
      continue;
    }
    if (nextLine_ >= route.size()) {
      break;
    }
    const std::string& line = route[nextLine_++];
    std::istringstream in(playtest::withoutComment(line));
    std::string name;
    in >> name;
    if (name == "tick") {
      in >> pendingTicks_;
    } else if (name == "tap") {
      double x = 0, y = 0;
      in >> x >> y;
      platform().input.fingerDown(0, x, y);
      tickOnce();
      platform().input.fingerUp(0, x, y);
      tickOnce();
    } else {
      run(line);
    }
  }
  return ticksPlayed_;
}

FrameTarget::FrameTarget(bool window, int width, int height) {
  if (!window) {
    canvas_ = platform::Canvas::offscreen(width, height);
    if (!canvas_) {
      throw std::runtime_error("no off-screen canvas");
    }
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(SDL_GetError());
  }
  window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    throw std::runtime_error(SDL_GetError());
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    throw std::runtime_error(SDL_GetError());
  }
  // On a high-density display the output can be larger than the window asked for, say 1920 x 1280
  // for 960 x 640, so the canvas takes the renderer's real size.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  canvas_ = std::make_unique<platform::Canvas>(renderer_, w, h);
}

FrameTarget::~FrameTarget() {
  // The canvas goes before the renderer it draws with, and the renderer before its window. window_
  // is not cleared, so the last test still tells whether video was started here.
  canvas_.reset();
  if (renderer_) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) {
    SDL_DestroyWindow(window_);
  }
  if (window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

SDL_Renderer* FrameTarget::renderer() const { return canvas_->renderer(); }

const char* FrameTarget::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer(), &info) != 0) {
    return "?";
  }
  return window_ ? info.name : "software, off screen";
}

void FrameTarget::finish() {
  if (window_) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderPresent(renderer_);
  } else {
    // SDL may queue drawing commands; without the flush, their cost could fall outside the frame
    // being timed.
    SDL_RenderFlush(renderer());
  }
}

bool takeWindowFlag(int& argc, char** argv) {
  bool found = false;
  // Arguments are closed up in place, which works because `kept` never passes `i`: "bench --window
  // --x" becomes "bench --x" with argc 2.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--window") {
      found = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return found;
}

}  // namespace bench
