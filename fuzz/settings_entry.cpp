// The settings file, read as the host reads it at start-up, then asked for every text the game
// asks for and for every path that the file itself holds.

#include <stdexcept>
#include <string>

#include "entries.hpp"
#include "platform/services/settings.hpp"

namespace fuzz {
namespace {

/// Paths below this depth are not walked; the game asks for none deeper than four.
constexpr int kDeepestPath = 8;

constexpr const char* kGamePaths[] = {
    "ads.startOnly.android",
    "ads.startOnly.ios",
    "ads.caching.android.appId",
    "ads.caching.other.appSignature",
    "ads.fullScreen.network",
    "ads.fullScreen.bannerId.android",
    "ads.fullScreen.interstitialId.other",
    "links.ios.storeApp.scheme",
    "links.android.detailsPage.host",
    "",
    ".",
    "links..ios",
};

void askEveryPath(const platform::Settings& settings, const nlohmann::json& node,
                  const std::string& path, int depth) {
  if (!node.is_object() || depth > kDeepestPath) {
    return;
  }
  for (const auto& [key, value] : node.items()) {
    const std::string inner = path.empty() ? key : path + "." + key;
    (void)settings.text(inner);
    askEveryPath(settings, value, inner, depth + 1);
  }
}

}  // namespace

void feedSettings(std::string_view bytes) {
  try {
    const platform::Settings settings =
        platform::Settings::parse(std::string(bytes), "assets/settings.json");
    for (const char* path : kGamePaths) {
      (void)settings.text(path);
    }
    askEveryPath(settings, settings.values(), "", 0);
  } catch (const std::runtime_error&) {
    // A damaged settings file stops start-up with a message that names it.
  }
}

}  // namespace fuzz
