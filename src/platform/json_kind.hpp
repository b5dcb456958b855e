#pragma once
// What a JSON value of outside data is, in the words that messages about it use ("a text", "a
// list"), so that a message names the kind found and never the value, which may be of any
// length.

#include <nlohmann/json.hpp>

namespace platform {

inline const char* jsonKind(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    default:
      return "null";
  }
}

}  // namespace platform
