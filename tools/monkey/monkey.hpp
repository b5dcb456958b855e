#pragma once
// The monkey: the real game, headless, under a seeded stream of random input. Several fingers go
// down, move and lift anywhere (most of them on what takes touches: buttons and the two play
// zones), the back key is pressed, the application is suspended and resumed, and the exit alert
// is answered, on every screen and while effects run. As it goes it checks that what lives
// stays bounded and, every so often, that a fixed way back reaches the title from wherever it is;
// from the title it then goes on, or half the time jumps straight into a random level.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "screens/app.hpp"
#include "screens/command_line.hpp"

namespace monkey {

/// What the game holds alive; the counts of the state report.
struct Live {
  std::int64_t objects = 0, bodies = 0, timers = 0, tweens = 0, listeners = 0;
};

/// Ceilings that a game in any state stays under; above them something is piling up.
struct Limits {
  Live live{6000, 800, 400, 400, 400};
  /// How many ticks the way back to the title may take.
  int recoveryTicks = 4000;
};

struct Options {
  std::uint64_t seed = 1;
  std::int64_t ticks = 20000;
  /// Ticks between two walks back to the title (0: never).
  std::int64_t recoverEvery = 5000;
  std::filesystem::path assets;  ///< empty: the project's assets
  std::filesystem::path data;    ///< where the boxes live; kept across relaunches
  Limits limits;
  /// Called every this many ticks with the report so far (0: never).
  std::int64_t progressEvery = 0;
  std::function<void(const struct Report&)> progress;
  /// When set, every input is written here as a playtest script line, so a fault can be replayed
  /// with `playtest --seed N`; a relaunch or a jump straight to a level stands as a comment.
  std::ostream* trace = nullptr;
};

struct Report {
  std::int64_t ticks = 0;
  int recoveries = 0;
  int relaunches = 0;  ///< times the exit alert's "Yes" ended the game and it started again
  Live peak;
  std::map<std::string, std::int64_t> ticksIn;  ///< ticks spent in each scene or overlay
  std::string fault;                            ///< empty when every check held
};

class Monkey {
 public:
  explicit Monkey(Options options);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  /// Runs the given number of ticks, or until a check fails.
  Report run();
  /// Brings the game back to the title by its own buttons; false when it cannot.
  bool backToTitle();
  [[nodiscard]] screens::App& app() { return *app_; }
  [[nodiscard]] Live live();

 private:
  struct Finger {
    double x = 0, y = 0;
  };

  void launch();
  void step();
  void tick(int count = 1);
  void note(const std::string& line);
  void fingerDown();
  void fingerMove();
  void fingerUp();
  void answerAlert();
  void releaseFingers();
  bool tapImage(const std::string& file);
  [[nodiscard]] platform::Vec2 target();
  [[nodiscard]] bool checkLive();
  [[nodiscard]] std::string where();

  /// The saves' folder when none is given: made for this run and removed after the game.
  std::optional<screens::TemporaryFolder> scratch_;
  Options options_;
  std::mt19937_64 random_;
  std::unique_ptr<screens::App> app_;
  std::map<std::int64_t, Finger> fingers_;
  std::int64_t nextFinger_ = 1;
  Report report_;
};

}  // namespace monkey
