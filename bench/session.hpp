#pragma once
// A headless game on one level, as the measurements drive it: the real application with an
// off-screen canvas of the window's size, entered straight into the play scene, and the route
// that plays the level, run one script line at a time.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screens/app.hpp"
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
  explicit Session(int level = kLevel, int width = 960, int height = 640);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Runs one script line; throws with the line and what was found when it fails.
  void run(const std::string& line);
  void runAll(const std::vector<std::string>& lines);

  [[nodiscard]] screens::App& app() { return *app_; }
  [[nodiscard]] platform::Context& platform() { return app_->game().platform; }

 private:
  std::ostringstream sink_;
  std::unique_ptr<screens::App> app_;
  std::unique_ptr<playtest::Script> script_;
};

}  // namespace bench
