#pragma once
// The three advertising services, as stand-ins: every call is accepted and recorded, nothing is
// shown and no network is used. An app signature is recorded but never printed.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

struct AdCall {
  std::string service;    ///< "startOnly", "caching", "fullScreen"
  std::string operation;  ///< "start", "cache", "load", "show"
  nlohmann::json args;
};

class Ads {
 public:
  /// Started with app identifiers by platform name.
  void startOnlyStart(const nlohmann::json& appIdsByPlatform);
  void cachingStart(const std::string& appId, const std::string& appSignature);
  void cachingCache(const std::string& kind);
  void fullScreenStart(const std::string& network, const std::string& bannerUnitId);
  void fullScreenLoad(const std::string& kind);
  void fullScreenShow(const std::string& kind, const std::string& unitId);
  [[nodiscard]] const std::vector<AdCall>& calls() const { return calls_; }

 private:
  std::vector<AdCall> calls_;
};

}  // namespace platform
