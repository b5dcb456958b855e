#pragma once
// Floors and the two boxes: invisible or transparent static rectangles of class "floor" or "".

#include "lib/reader/entries.hpp"

namespace lib {

void expandFloor(const Fields& f, EntryContext& ctx);
void expandStartBox(const Fields& f, EntryContext& ctx);
void expandFinishBox(const Fields& f, EntryContext& ctx);

/// The full description of a level rectangle with the usual style and a static box body of
/// category 2, mask 9.
ObjectDescription rectangleDescription(const std::string& name, const std::string& cls, double w,
                                       double h, double x, double y, bool visible, bool sensor,
                                       double fillAlpha);

}  // namespace lib
