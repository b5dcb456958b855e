/*
 * Reads the rest of a script line as JSON first, and takes it as bare text only when its start
 * could not have been meant as JSON.
 */
#include "words.hpp"

#include <cctype>
#include <string_view>

namespace playtest {
namespace {

constexpr std::string_view kJsonStarts = "-0123456789\"[{";

/// Whether the text is, in any case, the beginning of true, false or null.
bool beginsJsonWord(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const std::string_view word : {"true", "false", "null"}) {
    // The full word is tested against the text, not the reverse: "Fals" is refused, while
    // "trueish" passes as a bare text.
    if (word.starts_with(lower)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<nlohmann::ordered_json> valueOf(const std::string& rest) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(rest, nullptr, false);
  if (!parsed.is_discarded()) {
    return parsed;
  }
  if (rest.empty() || kJsonStarts.find(rest.front()) != std::string_view::npos ||
      beginsJsonWord(rest)) {
    return std::nullopt;
  }
  return nlohmann::ordered_json(rest);
}

}  // namespace playtest
