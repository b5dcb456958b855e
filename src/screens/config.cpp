#include "screens/config.hpp"

namespace screens {

void applyConfig(const AppConfig& config, platform::Display& display) {
  platform::ContentMetrics metrics = display.metrics();
  metrics.contentWidth = config.landscapeWidth();
  metrics.contentHeight = config.landscapeHeight();
  // Stretched: the whole content area is the whole screen.
  metrics.screenOriginX = 0;
  metrics.screenOriginY = 0;
  metrics.viewableWidth = metrics.contentWidth;
  metrics.viewableHeight = metrics.contentHeight;
  display.setMetrics(metrics);
}

}  // namespace screens
