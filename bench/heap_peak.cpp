/*
 * Replaces the global operator new and delete, so every allocation through them passes through
 * take and give. These keep a running total of bytes held, measured by malloc_usable_size rather
 * than the size asked for, and its highest value. heap_peak_restart sets a baseline at the current
 * total, and heap_peak_growth is the peak minus that baseline. The counters are plain globals with
 * no locking.
 */
#include "bench/heap_peak.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The benchmark runs on one thread.
std::uint64_t in_use = 0;
std::uint64_t peak = 0;
std::uint64_t peak_base = 0;

void* take(std::size_t size) {
    // A zero-byte request still gets a one-byte block, so each successful new returns a distinct
    // non-null pointer.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) return nullptr;
    // Usable size can exceed the size asked for. give subtracts the same figure for the same
    // block, so the total returns to its old value when every block is freed.
    in_use += malloc_usable_size(block);
    if (in_use > peak) peak = in_use;
    return block;
}

void give(void* block) {
    // Deleting a null pointer changes nothing.
    if (block == nullptr) return;
    in_use -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

std::uint64_t heap_in_use() {
    return in_use;
}

void heap_peak_restart() {
    peak = in_use;
    peak_base = in_use;
}

std::uint64_t heap_peak_growth() {
    return peak - peak_base;
}

void* operator new(std::size_t size) {
    if (void* block = take(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* block = take(size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size);
}
void operator delete(void* block) noexcept {
    give(block);
}
void operator delete[](void* block) noexcept {
    give(block);
}
// The size passed to a sized delete is ignored; give uses the usable size so the totals stay
// balanced.
void operator delete(void* block, std::size_t) noexcept {
    give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    give(block);
}
