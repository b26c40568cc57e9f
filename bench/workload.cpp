/*
 * Builds the workload shared by both engines from a seed and a size, and names each operation for
 * the printed tables. Every random choice is drawn from one BenchRandom stream in a fixed order:
 * look-ups, then the update permutation, then the delete permutation. Reordering those draws
 * changes the workload produced for a given seed. New titles come from their own generator, so
 * they do not shift the other draws.
 */
#include "bench/workload.h"

#include <numeric>
#include <utility>

#include "bench/album_generator.h"

namespace {

// Fisher-Yates with the benchmark's own random numbers.
std::vector<std::uint32_t> shuffled_numbers(std::size_t count, BenchRandom& random) {
    std::vector<std::uint32_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0u);
    // Walks from the end of the list, swapping each place with a random one at or before it, so
    // every permutation of 0..count-1 is equally likely.
    for (std::size_t i = count; i > 1; --i) {
        std::swap(numbers[i - 1], numbers[random.below(static_cast<std::uint32_t>(i))]);
    }
    return numbers;
}

}  // namespace

const char* operation_name(Operation operation) {
    switch (operation) {
        case Operation::add:
            return "add";
        case Operation::add_one_transaction:
            return "add, one transaction";
        case Operation::step_title:
            return "step, title order";
        case Operation::step_artist:
            return "step, artist order";
        case Operation::look_up:
            return "keyed look-up";
        case Operation::update:
            return "update title";
        case Operation::remove:
            return "delete";
        case Operation::open_count_close:
            return "open+count+close";
    }
    // Only reached for a value outside the named operations.
    return "?";
}

Workload make_workload(std::size_t size, std::uint64_t seed) {
    Workload workload;
    workload.size = size;
    workload.albums = generate_albums(seed, size);
    // Both seed and size go into this stream, so different sizes with the same seed still get
    // different choices.
    BenchRandom random(seed * 31 + size);
    auto count = static_cast<std::uint32_t>(size);
    workload.look_ups.reserve(size);
    // Drawn independently, so the same album can be looked up more than once and some never are.
    for (std::size_t i = 0; i < size; ++i) workload.look_ups.push_back(random.below(count));
    workload.updates = shuffled_numbers(size, random);
    // Keeping the first tenth of a permutation gives distinct album numbers: a size of 25 gives 2
    // updates.
    workload.updates.resize(size / 10);
    AlbumGenerator titles(seed + 7);
    for (std::size_t i = 0; i < workload.updates.size(); ++i) {
        workload.new_titles.push_back(titles.title());
    }
    workload.deletes = shuffled_numbers(size, random);
    return workload;
}
