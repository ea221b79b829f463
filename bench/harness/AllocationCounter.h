#pragma once

#include <cstddef>

namespace sorabi::bench {

// Heap allocations made so far by C++ (every global operator new) and, once CountSdlAllocations has run,
// by SDL. Benchmarks read it before and after their frames.
std::size_t HeapAllocations();

// Routes SDL's own allocations through the counter; call before SDL allocates anything.
void CountSdlAllocations();

}  // namespace sorabi::bench
