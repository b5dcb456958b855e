#pragma once
// The heap allocations that this test program has made so far. The program's global operator new
// counts them; it stands in a file of its own, where no caller can inline the pair of it and the
// matching delete and mistake the one's malloc for the other's new.

namespace display_test {

long heapAllocations();

}  // namespace display_test
