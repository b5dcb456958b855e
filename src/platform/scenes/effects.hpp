#pragma once
// How each scene effect places the views that take part in it. A view rests at (0, 0), scale 1,
// alpha 1; an effect moves it away from that and back over its course.

#include "platform/display/display.hpp"
#include "platform/scenes/composer.hpp"

namespace platform::effects {

/// The part a view plays: the one that leaves, or the one that comes.
enum class Role { Leaving, Coming };

/// Places the view for progress p (0 to 1) through the effect. In a change of scene (`pair`) the
/// fades and the zoom play the leaving view in the first half and the coming one in the second;
/// an overlay, alone in its effect, uses the whole time.
void place(Group& view, Effect effect, Role role, double p, bool pair, const ContentMetrics& m);

/// Puts the view back at rest.
void rest(Group& view);

}  // namespace platform::effects
