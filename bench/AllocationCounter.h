#pragma once
#include <cstddef>

// Heap allocations made by this process so far (the benchmarks replace the global operator new).
std::size_t AllocationCount();
