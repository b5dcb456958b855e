#pragma once
// Quoting bytes from outside files in a console line. A name or a text read from a file may hold
// any byte: an escape sequence would act on the terminal where the line is printed, a NUL would
// cut the line short, and a byte that is no UTF-8 may start a control of its own on a terminal
// that reads it otherwise. Every reader that quotes such bytes passes them through here.

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {
namespace printable_detail {

/// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong form, no
/// surrogate, nothing past U+10FFFF), or 0 when it starts with no such sequence.
inline std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char least = 0x80, most = 0xbf;  // the range of the second byte
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    least = lead == 0xe0 ? 0xa0 : 0x80;
    most = lead == 0xed ? 0x9f : 0xbf;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    least = lead == 0xf0 ? 0x90 : 0x80;
    most = lead == 0xf4 ? 0x8f : 0xbf;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < least || byte(1) > most) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) {
      return 0;
    }
  }
  return length;
}

inline void escape(unsigned value, std::string& out) {
  std::array<char, 8> escaped{};
  std::snprintf(escaped.data(), escaped.size(), "\\u%04x", value);
  out += escaped.data();
}

}  // namespace printable_detail

/// The text with each control character written as \u00XX: the C0 ones (below 0x20), DEL (0x7f)
/// and the C1 ones (U+0080 to U+009F, written in UTF-8 as C2 80 to C2 9F). A byte that starts no
/// well-formed UTF-8 sequence is written the same way, by its value; any other character stays.
inline std::string printable(std::string_view text) {
  using printable_detail::escape;
  constexpr unsigned char kC1Lead = 0xc2, kLastC1 = 0x9f;
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    const std::size_t length = printable_detail::sequenceLength(text);
    // A byte that starts no sequence is written by its value, as a control is.
    if (length == 0 || byte < 0x20 || byte == 0x7f) {
      escape(byte, out);
      text.remove_prefix(1);
    } else if (byte == kC1Lead && static_cast<unsigned char>(text[1]) <= kLastC1) {
      escape(static_cast<unsigned char>(text[1]), out);
      text.remove_prefix(2);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace platform
