/*
 * Makes the level builder's shared instance on first request; a platform build below the floor
 * only prints a warning, and the instance is made regardless.
 */
#include "lib/runtime.hpp"

#include <cstdio>

namespace lib {

namespace {
constexpr double kOldestBuild = 2013.2076;
}

VX_Helper& Runtime::init() {
  if (services_.buildNumber < kOldestBuild) {
    std::fprintf(stderr,
                 "warning: this platform build (%g) is older than the level runtime supports\n",
                 services_.buildNumber);
  }
  helper_ = std::make_unique<VX_Helper>(services_, *settings_);
  return *helper_;
}

VX_Helper& Runtime::instance() { return helper_ ? *helper_ : init(); }

}  // namespace lib
