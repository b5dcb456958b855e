#pragma once

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace lib {

/// A level that cannot be loaded; the message names the file and, when one is at fault, the
/// entry: levels/level3.json: move entry 12 (floor): "top" must be a number
/// Texts quoted from the file may hold any character; control characters are written as \u00XX,
/// so that a NUL byte does not cut the message short where it is printed.
struct LevelError : std::runtime_error {
  explicit LevelError(const std::string& message) : std::runtime_error(printable(message)) {}

  static std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        std::array<char, 8> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned char>(c));
        out += escaped.data();
      } else {
        out += c;
      }
    }
    return out;
  }
};

}  // namespace lib
