#pragma once
// The game's outside identifiers: advertising identifiers and the store links' schemes, hosts
// and identifiers, read from assets/settings.json. Shipped empty. A damaged file is an error that
// names the file and the fault.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

class Settings {
 public:
  Settings() = default;
  explicit Settings(nlohmann::json values) : values_(std::move(values)) {}
  /// Throws std::runtime_error naming the file when it is missing, not JSON or not an object.
  static Settings load(const std::filesystem::path& file);
  /// The same for a file's text already read; `file` names it in the message.
  static Settings parse(const std::string& text, const std::string& file);
  /// The text at a dotted path ("links.review.host"), or "" when absent or not a text.
  [[nodiscard]] std::string text(const std::string& path) const;
  /// The value at a dotted path, or null when there is none.
  [[nodiscard]] const nlohmann::json* find(const std::string& path) const;
  [[nodiscard]] const nlohmann::json& values() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
