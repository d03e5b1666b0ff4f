// Counts the heap blocks each thread takes, by standing in front of glibc's allocator: C++ and
// C alike, a count for each thread, so a frame's thread is counted and not the warmers beside it.

#include "MallocCounter.h"

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ARMWRESTLE_COUNTS_MALLOCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ARMWRESTLE_COUNTS_MALLOCS 0
#endif
#endif
#ifndef ARMWRESTLE_COUNTS_MALLOCS
#define ARMWRESTLE_COUNTS_MALLOCS 1
#endif

namespace {
thread_local std::uint64_t mallocs = 0;
}

bool testsupport::MallocsCounted() {
    return ARMWRESTLE_COUNTS_MALLOCS != 0;
}

std::uint64_t testsupport::ThreadMallocs() {
    return mallocs;
}

#if ARMWRESTLE_COUNTS_MALLOCS
extern "C" {

void* malloc(std::size_t size) {
    ++mallocs;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    ++mallocs;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    ++mallocs;
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++mallocs;
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    ++mallocs;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    ++mallocs;
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return 12;  // ENOMEM
    }
    *out = block;
    return 0;
}

}  // extern "C"
#endif
