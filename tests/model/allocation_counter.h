#pragma once
// Counts every operator new of the test executable (allocation_counter.cpp
// replaces the global allocation functions).

namespace kerumina::test {
long AllocationCount();
}
