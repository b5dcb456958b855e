// While the guard stands, SIGINT and SIGTERM end the process even though a handler (such as
// SDL's, which turns them into a quit event that a blocking dialog never lets the loop see)
// would swallow them; once it ends, that handler hears them again.

#include "platform/host/signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t heard = 0;

void swallow(int signal) { heard = signal; }

/// Installs the swallowing handler for `signal`, and puts back the one before when it ends.
class Swallowed {
 public:
  explicit Swallowed(int signal) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = swallow;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &kept_);
  }
  ~Swallowed() { sigaction(signal_, &kept_, nullptr); }
  Swallowed(const Swallowed&) = delete;
  Swallowed& operator=(const Swallowed&) = delete;

 private:
  int signal_;
  struct sigaction kept_ {};
};

class SignalsEndTheGameTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalsEndTheGameTest, TheSignalEndsTheProcessWhileTheGuardStands) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int signal = GetParam();
  EXPECT_EXIT(
      {
        const Swallowed handler(signal);
        const platform::SignalsEndTheGame guard;
        std::raise(signal);
        ::_exit(0);  // the handler swallowed it
      },
      ::testing::KilledBySignal(signal), "");
}

TEST_P(SignalsEndTheGameTest, TheHandlerFromBeforeHearsItOnceTheGuardHasEnded) {
  const int signal = GetParam();
  const Swallowed handler(signal);
  { const platform::SignalsEndTheGame guard; }
  heard = 0;
  std::raise(signal);
  EXPECT_EQ(heard, signal);
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, SignalsEndTheGameTest, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
