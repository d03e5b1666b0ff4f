#pragma once

#include <cstdint>

namespace bench {

// Heap blocks this thread has taken (malloc, calloc, realloc and so every operator new, the
// libraries' own included) since it started. A benchmark that links MallocCount.cpp counts them.
std::uint64_t ThreadMallocs();

}  // namespace bench
