#include "lines.hpp"

#include <charconv>
#include <sstream>

namespace playtest {

std::string excerpt(std::string_view text) {
  if (text.size() <= kExcerptBytes) {
    return std::string(text);
  }
  std::size_t cut = kExcerptBytes;
  // Not inside a character of several bytes: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
    --cut;
  }
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string withoutComment(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

const Report* lookUp(const Report& state, const std::string& path) {
  const Report* node = &state;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '.')) {
    if (node->is_object()) {
      const auto it = node->find(part);
      if (it == node->end()) {
        return nullptr;
      }
      node = &*it;
    } else if (node->is_array()) {
      // Digits alone; a number too large for an index is past the end of any list.
      std::size_t index = 0;
      const char* end = part.data() + part.size();
      const auto [stop, fault] = std::from_chars(part.data(), end, index);
      if (part.empty() || stop != end || fault != std::errc() || index >= node->size()) {
        return nullptr;
      }
      node = &(*node)[index];
    } else {
      return nullptr;
    }
  }
  return node;
}

}  // namespace playtest
