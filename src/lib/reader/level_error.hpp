#pragma once

#include <stdexcept>
#include <string>

#include "platform/printable.hpp"

namespace lib {

/// A level that cannot be loaded; the message names the file and, when one is at fault, the
/// entry: levels/level3.json: move entry 12 (floor): "top" must be a number
/// Texts quoted from the file may hold any character; control characters are written as \u00XX,
/// so that a NUL byte does not cut the message short where it is printed.
struct LevelError : std::runtime_error {
  explicit LevelError(const std::string& message)
      : std::runtime_error(platform::printable(message)) {}
};

}  // namespace lib
