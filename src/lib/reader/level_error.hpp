#pragma once

#include <stdexcept>
#include <string>

namespace lib {

/// A level that cannot be loaded; the message names the file and, when one is at fault, the
/// entry: levels/level3.json: move entry 12 (floor): "top" must be a number
struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace lib
