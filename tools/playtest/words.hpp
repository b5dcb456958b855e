#pragma once
// Reading the words of a script line strictly: a script that a typing slip makes check nothing
// would pass while testing nothing, so a word that is almost right is an error.

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "lines.hpp"

namespace playtest {

/// Reads the next word into value when the whole word is a number of that type ("2x" and, for
/// a whole number, "1e3" are not). Otherwise what was found instead: "no WHAT" at the end of
/// the line, or the malformed number.
template <typename Number>
std::optional<std::string> readNumber(std::istream& args, Number& value, const char* what) {
  std::string word;
  if (!(args >> word)) {
    return std::string("no ") + what;
  }
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  bool good = error == std::errc() && stop == end;
  if constexpr (std::is_floating_point_v<Number>) {
    good = good && std::isfinite(value);
  }
  if (!good) {
    return "a malformed number \"" + excerpt(word) + "\"";
  }
  return std::nullopt;
}

/// The value that the rest of a line stands for: JSON, or a bare text such as a scene's name.
/// Text that begins as JSON does (a digit, a sign, a quote, a bracket) or as a JSON word does
/// ("tru", "Fals") must parse; nothing when it does not.
std::optional<nlohmann::ordered_json> valueOf(const std::string& rest);

}  // namespace playtest
