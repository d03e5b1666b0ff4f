#include "Engine/Routine.h"

#include <array>
#include <new>

namespace engine {

namespace {

// Coroutine frames of a few sizes, each recycled through a free list of its own. Blocks are never
// handed back to the heap, so a scene that keeps restarting its routines stops allocating once
// the lists hold enough blocks. Routines live on the game thread; each thread has its own lists.
constexpr std::array<std::size_t, 6> kBlockSizes = {128, 256, 512, 1024, 2048, 4096};

struct FreeBlock {
    FreeBlock* next;
};

thread_local std::array<FreeBlock*, kBlockSizes.size()> freeLists{};

std::size_t SizeClass(std::size_t size) {
    std::size_t index = 0;
    while (index < kBlockSizes.size() && kBlockSizes[index] < size) {
        ++index;
    }
    return index;  // kBlockSizes.size(): too big for the pool
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t index = SizeClass(size);
    if (index == kBlockSizes.size()) {
        return ::operator new(size);
    }
    if (FreeBlock* block = freeLists[index]) {
        freeLists[index] = block->next;
        return block;
    }
    return ::operator new(kBlockSizes[index]);
}

void Routine::promise_type::operator delete(void* block, std::size_t size) {
    const std::size_t index = SizeClass(size);
    if (index == kBlockSizes.size()) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[index];
    freeLists[index] = freed;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().waitingSeconds = false;
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitingSeconds = true;
    promise.waitSeconds = seconds;
}

}  // namespace engine
