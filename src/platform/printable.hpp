#pragma once
// Quoting bytes from outside files in a console line. A name or a text read from a file may hold
// any byte: an escape sequence would act on the terminal where the line is printed, and a NUL
// would cut the line short. Every reader that quotes such bytes passes them through here.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// The text with each control character (below 0x20, and 0x7f) written as \u00XX.
inline std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);
      out += escaped.data();
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
