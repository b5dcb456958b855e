#pragma once
// The description records of the object kinds beyond images and rectangles.

#include "lib/descriptions.hpp"
#include "lib/reader/fields.hpp"

namespace lib {

void readKindRecords(const Fields& fields, ObjectDescription& description);

}  // namespace lib
