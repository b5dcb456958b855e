#pragma once
// What the play scene hands to the finish overlay when a run ends.

#include <string>

namespace screens {

struct FinishOverlayParams {
  std::string reason = "die";  ///< "finish" at the finishing box, "die" after a death
  int numberOfPills = 0;       ///< pills collected in the run
  int numberOfStar = 0;        ///< 1 to 3 for "finish" (as written to the progress), 0 for "die"
};

}  // namespace screens
