#pragma once
// The host owns the platform's services and runs the loop. A tick is: input, timers, tweens and
// sprites, per-frame listeners, one physics step, then the freeing of what was removed. In a
// window it runs as many ticks as real time asks for (at most four a frame, the rest dropped)
// and draws once a frame; headless it runs exactly the ticks it is asked for and draws only for
// a screenshot. Losing focus or being minimised suspends the game: time and sound stop, held
// fingers are cancelled, and coming back sends "applicationResume". While an alert is asked in
// the window, time and sound stand still as well, and go on where they were once it is answered.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/context.hpp"

namespace platform {

struct HostOptions {
  std::filesystem::path assets{};  ///< the assets folder (must exist)
  std::filesystem::path data{};    ///< where store boxes live
  std::string platformName{};      ///< "" takes the host's own
  int windowWidth = 960;
  int windowHeight = 640;
  bool headless = false;  ///< no window, no sound device, no waiting
  std::uint64_t seed = 1;
  std::string title = "Rooftop Remedy";
  /// Asks an open alert in the window, blocking until it is answered: returns the button
  /// pressed (1 for the first), or 0 when it was closed without an answer or could not be shown.
  /// Empty: the system's own message box.
  std::function<int(const OpenAlert&)> askAlert{};
};

/// Thrown for what keeps the host from starting (no display, no assets, a damaged settings
/// file); the message names what and where.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Host {
 public:
  explicit Host(const HostOptions& options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  [[nodiscard]] Context& context();

  /// One tick of game time (does nothing while suspended or while an alert is open, except input).
  void tick();
  /// The window's loop, until the application exits or the window is closed.
  void run();
  /// Draws the current frame and writes it as a PNG of the window's size.
  bool shot(const std::filesystem::path& file);

  void suspend();
  void resume();
  [[nodiscard]] bool suspended() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
