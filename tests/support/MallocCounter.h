#pragma once

#include <cstdint>

// A program that links MallocCounter.cpp stands in front of glibc's allocator, so a test or a
// benchmark can count the heap blocks one thread takes: malloc, calloc, realloc and so every
// operator new, the C libraries' own included (SDL, SDL_ttf, FreeType, HarfBuzz). Not under a
// sanitizer, which has an allocator of its own.
namespace testsupport {

// Whether the blocks are counted in this build.
bool MallocsCounted();
// The blocks this thread has taken since it started.
std::uint64_t ThreadMallocs();

}  // namespace testsupport
