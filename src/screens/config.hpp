#pragma once
// The application's configuration, read before any scene exists: the content area (stated for
// the portrait orientation; the game runs in landscape), its scaling, the frame rate and the
// level runtime's folders.

#include "lib/settings.hpp"
#include "platform/display/display.hpp"
#include "platform/tick.hpp"

namespace screens {

enum class ScaleMode {
  /// The content area fills the whole screen in width and height independently, so all of it
  /// is visible, nothing lies outside it and the screen origin is (0, 0).
  Stretch,
};

struct AppConfig {
  double contentWidth = 640;
  double contentHeight = 960;
  ScaleMode scale = ScaleMode::Stretch;
  /// The engine's tick rate, read from it rather than set beside it.
  static constexpr int fps = platform::kTicksPerSecond;
  lib::VexmapSettings vexmap{"levels", "images/tile", std::nullopt};

  /// Landscape swaps the portrait content size.
  [[nodiscard]] double landscapeWidth() const { return contentHeight; }
  [[nodiscard]] double landscapeHeight() const { return contentWidth; }
};

/// Gives the display the landscape content area, stretched to the screen. The frame rate needs
/// no giving: it is the engine's tick rate.
void applyConfig(const AppConfig& config, platform::Display& display);

}  // namespace screens
