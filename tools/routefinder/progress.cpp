#include "progress.hpp"

#include <unistd.h>

#include <cstdio>

namespace routefinder {
namespace {

/// How often a line is written when the output is no terminal.
constexpr std::chrono::seconds kLineEvery{10};

}  // namespace

Progress::Progress(bool quiet) : quiet_(quiet), terminal_(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() { end(); }

void Progress::end() {
  if (shownWidth_ > 0) {
    std::fputc('\n', stderr);
    shownWidth_ = 0;
  }
}

void Progress::show(const std::string& text) {
  if (quiet_) {
    return;
  }
  const Clock::time_point now = Clock::now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
  const std::string line = text + " (" + std::to_string(seconds) + " s)";
  if (terminal_) {
    // Spaces over what is left of a longer line before it.
    const std::size_t pad = shownWidth_ > line.size() ? shownWidth_ - line.size() : 0;
    std::fprintf(stderr, "\r%s%*s", line.c_str(), static_cast<int>(pad), "");
    std::fflush(stderr);
    shownWidth_ = line.size();
  } else if (now - lastLine_ >= kLineEvery) {
    std::fprintf(stderr, "%s\n", line.c_str());
    lastLine_ = now;
  }
}

}  // namespace routefinder
