#include "platform/services/ads.hpp"

namespace platform {

// Stand-ins: each call is recorded and nothing else happens. Nothing here prints, so an app
// signature never reaches the console.

void Ads::startOnlyStart(const nlohmann::json& appIdsByPlatform) {
  calls_.push_back({"startOnly", "start", {{"appIds", appIdsByPlatform}}});
}

void Ads::cachingStart(const std::string& appId, const std::string& appSignature) {
  calls_.push_back({"caching", "start", {{"appId", appId}, {"appSignature", appSignature}}});
}

void Ads::cachingCache(const std::string& kind) {
  calls_.push_back({"caching", "cache", {{"kind", kind}}});
}

void Ads::fullScreenStart(const std::string& network, const std::string& bannerUnitId) {
  calls_.push_back({"fullScreen", "start", {{"network", network}, {"bannerId", bannerUnitId}}});
}

void Ads::fullScreenLoad(const std::string& kind) {
  calls_.push_back({"fullScreen", "load", {{"kind", kind}}});
}

void Ads::fullScreenShow(const std::string& kind, const std::string& unitId) {
  calls_.push_back({"fullScreen", "show", {{"kind", kind}, {"unitId", unitId}}});
}

}  // namespace platform
