#pragma once
// How many ticks a frame runs: the window's clock turned into game time. Game time keeps to
// real time within a tick, whatever the display's rate: the real time that a frame's ticks
// leave over, or take ahead, is carried into the next frame and paid back, never piling up. On
// a display near 60 Hz that makes exactly one tick a frame, with no judder from a present that
// comes a little early or late; on a faster one some frames run none, on a slower one some run
// two. After a stall at most four ticks run, and the rest of the time is dropped.

namespace platform {

class FramePacing {
 public:
  /// The ticks to run for a frame that began `elapsedMs` of real time after the one before.
  [[nodiscard]] int ticksFor(double elapsedMs);
  /// Forgets the time carried over: the real time just gone (a suspension, an alert) asks for
  /// no ticks.
  void restart() { aheadMs_ = 0; }
  /// For a loop that waits without vsync: the real time until a whole tick is owed, so that
  /// the next frame comes in the middle of the window in which it runs one.
  [[nodiscard]] double msUntilTickOwed() const;

 private:
  double aheadMs_ = 0;  ///< real time not yet run as ticks; negative when game time is ahead
};

}  // namespace platform
