// Fuzz target: compare_records on arbitrary field types, sizes and key
// definitions. The input describes a layout, laid out by the record layout
// rule as rel_open does, a key definition, and three records:
//
//   byte 0          number of fields (taken modulo MAX_FIELDS + 1)
//   3 per field     type code (signed) and 16-bit size
//   1               key mode: even = k key fields follow, odd = key_spec text follows
//   even mode       1 byte k (modulo MAX_KEY_FIELDS + 1), then k 16-bit field numbers
//                   (taken modulo 1000, so that numbers past the fields occur too)
//   odd mode        KEY_SPEC_SIZE - 1 bytes of key_spec text, any bytes at all
//   the rest        the three records, record_length bytes each (zeros past the end)
//
// Besides crashes and sanitizer reports, these are findings: a result other
// than -1, 0 or +1, and, where no key field holds a NaN, a record that does
// not equal itself, two records whose order depends on which comes first, or
// an order that is not transitive.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/compare.h"
#include "engine/format.h"
#include "engine/open_relation.h"
#include "fuzz/scratch_file.h"

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() {
        std::uint8_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Whether any floating key field of index 0 holds a NaN in `record`.
bool nan_in_key(const OpenRelation& relation, const std::vector<int>& keys,
                const unsigned char* record) {
    for (int field : keys) {
        if (field >= relation.field_count) continue;
        const unsigned char* value = record + relation.field_offset[field];
        switch (relation.field_type[field]) {
            case FT_FLOAT: {
                float number;
                std::memcpy(&number, value, sizeof number);
                if (std::isnan(number)) return true;
                break;
            }
            case FT_DOUBLE:
            case FT_MONEY: {
                double number;
                std::memcpy(&number, value, sizeof number);
                if (std::isnan(number)) return true;
                break;
            }
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    auto relation = std::make_unique<OpenRelation>();
    relation->field_count = input.byte() % (MAX_FIELDS + 1);
    RecordLayout layout;
    for (int field = 0; field < relation->field_count; ++field) {
        int type = static_cast<signed char>(input.byte());
        std::uint32_t stored_size = input.u16();
        std::uint32_t offset = layout.place(type, stored_size);
        if (layout.length >= LAYOUT_LIMIT) return 0;  // rel_open refuses such layouts
        relation->field_type[field] = static_cast<std::int16_t>(type);
        relation->field_size[field] =
            static_cast<std::uint16_t>(field_storage_size(type, stored_size));
        relation->field_offset[field] = static_cast<std::uint16_t>(offset);
    }
    relation->record_length = static_cast<std::uint16_t>(layout.finish());
    relation->index_count = 1;

    std::vector<int> keys;  // known only in the even mode
    bool known_keys = input.byte() % 2 == 0;
    char* key_spec = relation->key_spec[0];
    if (known_keys) {
        int count = input.byte() % (MAX_KEY_FIELDS + 1);
        std::snprintf(key_spec, 4, "%03d", count);
        for (int key = 0; key < count; ++key) {
            keys.push_back(input.u16() % 1000);
            std::snprintf(key_spec + 3 + 3 * key, 4, "%03d", keys.back());
        }
    } else {
        for (int i = 0; i < KEY_SPEC_SIZE - 1; ++i) key_spec[i] = static_cast<char>(input.byte());
        key_spec[KEY_SPEC_SIZE - 1] = '\0';
    }
    decode_key_specs(*relation);

    // Each record in a buffer of its own exact size, so that a read past it shows.
    std::unique_ptr<unsigned char[]> records[3];
    for (auto& record : records) {
        record = std::make_unique<unsigned char[]>(relation->record_length);
        for (std::uint32_t i = 0; i < relation->record_length; ++i) record[i] = input.byte();
    }
    int order[3][3];
    for (int first = 0; first < 3; ++first) {
        for (int second = 0; second < 3; ++second) {
            order[first][second] =
                compare_records(*relation, records[first].get(), records[second].get(), 0);
            if (order[first][second] < -1 || order[first][second] > 1) {
                fuzz_finding("compare_records gave %d", order[first][second]);
            }
        }
    }
    if (compare_records(*relation, records[0].get(), records[1].get(), -1) != 0 ||
        compare_records(*relation, records[0].get(), records[1].get(), MAX_INDEXES) != 0) {
        fuzz_finding("an index number outside the tables compares unequal");
    }
    if (!known_keys) return 0;
    for (const auto& record : records) {
        if (nan_in_key(*relation, keys, record.get())) return 0;
    }
    for (int first = 0; first < 3; ++first) {
        if (order[first][first] != 0) fuzz_finding("record %d does not equal itself", first);
        for (int second = 0; second < 3; ++second) {
            if (order[first][second] != -order[second][first]) {
                fuzz_finding("records %d and %d compare %d one way and %d the other", first, second,
                             order[first][second], order[second][first]);
            }
            for (int third = 0; third < 3; ++third) {
                if (order[first][second] <= 0 && order[second][third] <= 0 &&
                    order[first][third] > 0) {
                    fuzz_finding("records %d <= %d <= %d but %d > %d", first, second, third, first,
                                 third);
                }
            }
        }
    }
    return 0;
}
