#pragma once
// The level runtime as the application holds it, one for the program's run and handed to every
// play scene: the platform services it builds with, the level settings of the configuration,
// and the builder's one shared instance, made at the first level load and kept to the end.
// There is no global: two games hold two runtimes.

#include <memory>

#include "lib/helper.hpp"
#include "lib/services.hpp"
#include "lib/settings.hpp"

namespace lib {

class Runtime {
 public:
  Runtime(Services services, VexmapSettings& settings)
      : services_(services), settings_(&settings) {}

  /// The shared instance, made by init() on first use.
  VX_Helper& instance();
  /// Makes a new shared instance in place of the old one (warning on an old platform build).
  /// The old one is freed: hold the runtime, not an instance, across a call.
  VX_Helper& init();
  [[nodiscard]] bool hasInstance() const { return helper_ != nullptr; }
  /// Whether this is the instance stored now: one that init() replaced is freed, and whoever
  /// still holds it holds a dangling reference.
  [[nodiscard]] bool isCurrent(const VX_Helper& helper) const { return helper_.get() == &helper; }

  [[nodiscard]] Services& services() { return services_; }
  [[nodiscard]] VexmapSettings& settings() { return *settings_; }

  /// Set by VX_Loader::cleanUp: no level is built after it.
  [[nodiscard]] bool ended() const { return ended_; }
  void end() { ended_ = true; }

 private:
  Services services_;
  VexmapSettings* settings_;
  std::unique_ptr<VX_Helper> helper_;
  bool ended_ = false;
};

}  // namespace lib
