/*
 * Reads settings from a JSON file and looks them up by dotted path. load() reads the file and
 * hands its text to parse(), which accepts an object at the top level and refuses other values.
 * find() walks that object, and text() relies on it. Faults in loading throw, while a failed
 * look-up gives null or "".
 */
#include "platform/services/settings.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files.hpp"

namespace platform {

Settings Settings::load(const std::filesystem::path& file) {
  if (const std::string why = notAFile(file); !why.empty()) {
    throw std::runtime_error("settings file " + file.string() + " is missing or unreadable (" +
                             why + ")");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("settings file " + file.string() + " is missing or unreadable");
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

Settings Settings::parse(const std::string& text, const std::string& file) {
  try {
    nlohmann::json values = nlohmann::json::parse(text);
    if (!values.is_object()) {
      // Not a nlohmann exception, so the handler below lets it pass with its message unchanged.
      throw std::runtime_error("settings file " + file + " does not hold a JSON object");
    }
    return Settings(std::move(values));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("settings file " + file + " is not valid JSON: " + e.what());
  }
}

std::string Settings::text(const std::string& path) const {
  const nlohmann::json* node = find(path);
  return node && node->is_string() ? node->get<std::string>() : "";
}

const nlohmann::json* Settings::find(const std::string& path) const {
  const nlohmann::json* node = &values_;
  std::size_t start = 0;
  // For "links.review", start goes 0, 6, 13 and the loop ends past the size of 12. The <= makes an
  // empty path or a trailing dot look up an empty key.
  while (start <= path.size()) {
    const std::size_t dot = std::min(path.find('.', start), path.size());
    const std::string key = path.substr(start, dot - start);
    if (!node->is_object()) {
      return nullptr;
    }
    const auto it = node->find(key);
    if (it == node->end()) {
      return nullptr;
    }
    node = &*it;
    start = dot + 1;
  }
  return node;
}

}  // namespace platform
