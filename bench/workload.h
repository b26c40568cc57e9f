// The catalogue workload that both engines run, and what is measured of it.
// All random choices are made once per size, so both engines do the same work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/album.h"

enum class Operation {
    add,                  // N albums, one at a time, each its own change
    add_one_transaction,  // SQLite only: the same adds inside one transaction
    step_title,           // SEL_FIRST, then SEL_NEXT to the end, in title order
    step_artist,          // the same in artist order
    look_up,              // N keyed look-ups of existing titles (SEL_EQUAL)
    update,               // N/10 albums get a new title
    remove,               // every album deleted, one at a time, in random order
    open_count_close,     // open, count and close, OPEN_ROUNDS times
};

constexpr std::array ALL_OPERATIONS = {
    Operation::add,        Operation::add_one_transaction,
    Operation::step_title, Operation::step_artist,
    Operation::look_up,    Operation::update,
    Operation::remove,     Operation::open_count_close,
};

const char* operation_name(Operation operation);

constexpr int OPEN_ROUNDS = 1000;

struct Workload {
    std::size_t size = 0;
    std::vector<AlbumRecord> albums;  // added in this order; album k receives serial k + 1
    // Look-ups: album numbers (0-based) whose original title is looked up.
    std::vector<std::uint32_t> look_ups;
    // Updates: album numbers (distinct) and the new title each one receives.
    std::vector<std::uint32_t> updates;
    std::vector<std::string> new_titles;
    // Deletes: every album number once, in random order.
    std::vector<std::uint32_t> deletes;
};

// The workload of `size` albums; the same for the same size and seed.
Workload make_workload(std::size_t size, std::uint64_t seed);

// What one operation cost over a run.
struct Measurement {
    bool ran = false;
    std::uint64_t operations = 0;
    double seconds = 0;
    // System calls and accesses (engine/store.h reads and writes) through the
    // file layer; counted for Albumry only.
    bool calls_counted = false;
    std::uint64_t system_calls = 0;
    std::uint64_t accesses = 0;

    double micros_per_operation() const {
        return operations > 0 ? seconds * 1e6 / static_cast<double>(operations) : 0;
    }
    double calls_per_operation() const {
        return operations > 0 ? static_cast<double>(system_calls) / operations : 0;
    }
    double accesses_per_operation() const {
        return operations > 0 ? static_cast<double>(accesses) / operations : 0;
    }
};

// The adds from `first` to `last` (counted from 1) of one run: how the cost of
// one add changes as the catalogue grows.
struct AddStretch {
    std::size_t first = 0;
    std::size_t last = 0;
    Measurement measurement;
    std::uint64_t most_accesses = 0;  // in one add of the stretch
};

struct EngineResults {
    std::array<Measurement, ALL_OPERATIONS.size()> by_operation;
    std::vector<AddStretch> add_stretches;  // Albumry only: 1..1,000, 1,001..10,000, ...

    Measurement& operator[](Operation operation) {
        return by_operation[static_cast<std::size_t>(operation)];
    }
    const Measurement& operator[](Operation operation) const {
        return by_operation[static_cast<std::size_t>(operation)];
    }
};
