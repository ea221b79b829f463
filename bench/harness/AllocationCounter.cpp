/*
 * Replaces the program's global operator new and delete, and on request SDL's allocator, with
 * versions that add to one shared atomic counter and then use the C heap. The count rises before
 * the memory is asked for, so failed attempts are included, and freeing never lowers it: it is a
 * running total, useful only as a difference between two readings.
 */
#include "harness/AllocationCounter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Audio callbacks may allocate on SDL's thread, so the count is atomic.
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    ++allocations;
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    auto alignment = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at
    // alignment 16 become 32, and 0 bytes become 16.
    std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded))
        return p;
    throw std::bad_alloc();
}

void* SdlMalloc(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}
void* SdlCalloc(std::size_t count, std::size_t size) {
    ++allocations;
    return std::calloc(count, size);
}
// Every call counts as one allocation, even when the block is resized in place.
void* SdlRealloc(void* p, std::size_t size) {
    ++allocations;
    return std::realloc(p, size);
}
void SdlFree(void* p) {
    std::free(p);
}

}  // namespace

namespace sorabi::bench {

std::size_t HeapAllocations() {
    return allocations.load();
}

void CountSdlAllocations() {
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
}

}  // namespace sorabi::bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
