#pragma once
// Where a search that found no way to the end stopped, in the terms of levelinfo: the furthest x
// that the kept route reached and the first floor gap from there on, with the widest gap that a
// jump clears there.

#include <string>

#include "search.hpp"

namespace routefinder {

std::string whereTheRunEnds(const SearchOptions& options, double furthestX);

}  // namespace routefinder
