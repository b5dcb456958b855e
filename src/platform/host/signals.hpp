#pragma once
// While a dialog blocks, the loop cannot see the quit event that SIGINT or SIGTERM becomes; for
// that time either signal ends the game at once, as it ends a program that does not handle it.
// Nothing is lost: the game stands still under the dialog, and each save is whole on disk as
// soon as it is made. When the guard ends, the handlers from before it are back.

#include <array>
#include <csignal>
#include <cstddef>

namespace platform {

class SignalsEndTheGame {
 public:
  SignalsEndTheGame() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      sigaction(kSignals[i], &action, &kept_[i]);
    }
  }
  ~SignalsEndTheGame() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      sigaction(kSignals[i], &kept_[i], nullptr);
    }
  }
  SignalsEndTheGame(const SignalsEndTheGame&) = delete;
  SignalsEndTheGame& operator=(const SignalsEndTheGame&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
  std::array<struct sigaction, kSignals.size()> kept_{};
};

}  // namespace platform
