#pragma once
// A headless game on one level, as the measurements drive it: the real application with an
// off-screen canvas of the window's size, entered straight into the play scene, and the route
// that plays the level, run one script line at a time.

#include <SDL.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/canvas.hpp"
#include "screens/app.hpp"
#include "screens/command_line.hpp"
#include "script.hpp"

namespace bench {

/// The level that every measurement plays: the longest and busiest of the campaign.
inline constexpr int kLevel = 16;

/// The level's route (the file named by ROOFTOP_BENCH_ROUTE, else tests/routes/levelN.txt; while
/// there is none, the drop onto the start box and a jump at a steady beat), as the play alone:
/// each wait for a state becomes the ticks it took, and checks and reports are left out.
std::vector<std::string> routeFor(int level);

class Session {
 public:
  /// With `drawsInto`, the game's pictures are made for that canvas from its launch on, as they
  /// are for the window that the game draws into. `assets` is the game's assets folder (the
  /// source tree's when empty).
  explicit Session(int level = kLevel, int width = 960, int height = 640,
                   const platform::Canvas* drawsInto = nullptr, const std::string& assets = "");
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Runs one script line; throws with the line and what was found when it fails.
  void run(const std::string& line);
  void runAll(const std::vector<std::string>& lines);
  /// Runs the route a tick at a time, calling `frame` after each tick (and `beforeTick`, when
  /// given, after the tick's input lines and just before it), until `until` ticks of the route
  /// have run (all of it when negative). Returns the ticks of the route run so far, so that a
  /// later call goes on from there.
  int play(const std::vector<std::string>& route, const std::function<void()>& frame,
           int until = -1, const std::function<void()>& beforeTick = {});

  [[nodiscard]] screens::App& app() { return *app_; }
  [[nodiscard]] platform::Context& platform() { return app_->game().platform; }

 private:
  std::ostringstream sink_;
  screens::TemporaryFolder data_;  ///< the saves, removed after the game
  std::unique_ptr<screens::App> app_;
  std::unique_ptr<playtest::Script> script_;
  std::size_t nextLine_ = 0;  // where play() goes on
  int pendingTicks_ = 0;      // of a `tick N` line begun by play()
  int ticksPlayed_ = 0;
};

/// Frames drawn as the game's window draws them: a window and the renderer that the host would
/// choose (under Xvfb), or else an off-screen software canvas, at 960 x 640.
class FrameTarget {
 public:
  explicit FrameTarget(bool window, int width = 960, int height = 640);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;
  [[nodiscard]] platform::Canvas& canvas() { return *canvas_; }
  [[nodiscard]] SDL_Renderer* renderer() const;
  [[nodiscard]] const char* rendererName() const;
  /// Makes the drawn frame happen: presents a window's, flushes an off-screen one.
  void finish();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<platform::Canvas> canvas_;
};

/// Whether the arguments ask for a window ("--window", which is taken out of them).
bool takeWindowFlag(int& argc, char** argv);

}  // namespace bench
