// Text fields are ordered a word at a time inside records; the order must be
// exactly the bytewise order of compare_chars, wherever the first difference
// or NUL falls and whatever the field size.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/compare.h"
#include "relation_fixture.h"
#include "tests/support/open_relation_of.h"

namespace {

TEST(TextFieldOrder, WordwiseOrderIsTheBytewiseOrder) {
    // Sizes around the word length, and the album title's.
    const std::vector<std::uint16_t> sizes = {1, 7, 8, 9, 16, 17, 45};
    std::vector<FieldSpec> fields;
    for (std::uint16_t size : sizes) fields.push_back({FT_CHAR, size, "t" + std::to_string(size)});
    std::string path = scratch_path("text_field_order");
    put_file_bytes(path, relation_image(fields, {}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;

    // Bytes that matter to the order: NUL, negative bytes, neighbours.
    const unsigned char alphabet[] = {0, 'a', 'b', 'z', 0x7F, 0x80, 0xFF};
    const unsigned seed = 1957;
    std::mt19937 random(seed);
    std::vector<unsigned char> first(state_of(relation).record_length + 1);
    std::vector<unsigned char> second(state_of(relation).record_length + 1);
    for (int step = 0; step < 20000; ++step) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            first[i] = alphabet[random() % sizeof alphabet];
            // Mostly a shared prefix, so that the decision falls anywhere in the field.
            second[i] = random() % 8 != 0 ? first[i] : alphabet[random() % sizeof alphabet];
        }
        for (int field = 0; field < state_of(relation).field_count; ++field) {
            const auto* a = reinterpret_cast<const char*>(first.data()) +
                            state_of(relation).field_offset[field];
            const auto* b = reinterpret_cast<const char*>(second.data()) +
                            state_of(relation).field_offset[field];
            ASSERT_EQ(compare_field(state_of(relation), first.data(), second.data(), field),
                      compare_chars(a, b, state_of(relation).field_size[field]))
                << "seed " << seed << ", step " << step << ", field size "
                << state_of(relation).field_size[field];
        }
    }
    rel_close(relation);
}

}  // namespace
