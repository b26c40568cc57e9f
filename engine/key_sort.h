// A stable merge sort for the bulk work of the engine (engine/index_build.h,
// engine/add_many.h).
//
// Why not std::stable_sort: the comparison reads keys from the file, and a
// read that fails mid-sort makes it answer inconsistently. This sort stays
// inside its arrays whatever the comparison answers (every loop is bounded by
// positions, never by a comparison alone); the caller looks for the fault
// afterwards. It is also adaptive where bulk work meets sorted input: a range
// already in order costs one comparison to merge, so records that arrive in
// key order (an archive written by Export) sort in about n comparisons, and
// two sorted runs (a catalogue and an archive appended to it) in a few n.
#pragma once

#include <cstddef>
#include <vector>

namespace key_sort_detail {

constexpr std::size_t INSERTION_RANGE = 12;

template <typename T, typename Order>
void insertion_sort(T* items, std::size_t count, Order& order) {
    for (std::size_t i = 1; i < count; ++i) {
        T item = items[i];
        std::size_t at = i;
        // Strictly greater moves on: equal items keep their order.
        while (at > 0 && order(items[at - 1], item) > 0) {
            items[at] = items[at - 1];
            --at;
        }
        items[at] = item;
    }
}

// Sorts items[0, count) using spare[0, count / 2 + 1).
template <typename T, typename Order>
void merge_sort(T* items, std::size_t count, T* spare, Order& order) {
    if (count <= INSERTION_RANGE) {
        insertion_sort(items, count, order);
        return;
    }
    std::size_t half = count / 2;
    merge_sort(items, half, spare, order);
    merge_sort(items + half, count - half, spare, order);
    if (order(items[half - 1], items[half]) <= 0) return;  // already in order
    // The left half waits in `spare`; merging fills items from the front,
    // which never overtakes the right half still to be read.
    for (std::size_t i = 0; i < half; ++i) spare[i] = items[i];
    std::size_t left = 0;
    std::size_t right = half;
    std::size_t out = 0;
    while (left < half && right < count) {
        // On equal keys the left item first: stable.
        if (order(spare[left], items[right]) <= 0) {
            items[out++] = spare[left++];
        } else {
            items[out++] = items[right++];
        }
    }
    while (left < half) items[out++] = spare[left++];
}

}  // namespace key_sort_detail

// Sorts `items` so that order(a, b) <= 0 for every neighbour pair a, b, and
// equal items (order 0) keep their order. `order` answers a three-way
// comparison: < 0, 0 or > 0. Takes count / 2 + 1 items of extra memory.
template <typename T, typename Order>
void stable_sort_records(std::vector<T>& items, Order order) {
    if (items.size() < 2) return;
    std::vector<T> spare(items.size() / 2 + 1);
    key_sort_detail::merge_sort(items.data(), items.size(), spare.data(), order);
}
