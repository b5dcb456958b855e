#pragma once
// What the route finder is doing, shown while it works: a search takes minutes on a long level
// and would otherwise be silent. On a terminal it is one line, rewritten in place; into a file
// or a pipe, a line every few seconds.

#include <chrono>
#include <string>

namespace routefinder {

class Progress {
 public:
  /// `quiet` shows nothing (the verbose report says more, line by line).
  explicit Progress(bool quiet);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  /// The latest state; shown at once on a terminal, else when a line is due.
  void show(const std::string& text);
  /// Ends the line rewritten in place, for other output to follow.
  void end();

 private:
  using Clock = std::chrono::steady_clock;
  bool quiet_;
  bool terminal_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastLine_{};
  std::size_t shownWidth_ = 0;
};

}  // namespace routefinder
