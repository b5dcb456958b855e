#pragma once
// The name of a touch's phase, as the input and window tests and the window check give it.

#include "platform/input/input.hpp"

namespace platform {

inline const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

}  // namespace platform
