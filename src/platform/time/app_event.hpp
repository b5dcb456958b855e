#pragma once
// An application-wide event, as AppEvents (events.hpp) dispatches it: a name, a payload of JSON
// and the objects it is about.

#include <any>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

struct AppEvent {
  std::string name{};
  nlohmann::json data{};
  /// The objects the event is about, as the dispatcher's own type (for std::any_cast).
  std::any subject{};
};

}  // namespace platform
