// Places in index order from the trees' balance characters: rel_position and
// rel_select_position agree with the order a walk of SEL_NEXT gives, on trees
// of every small size and on a large one, after random adds and deletes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// The serials of index `index` in walk order.
std::vector<std::int32_t> serials_in_order(Relation* relation, int index) {
    std::vector<std::int32_t> serials;
    KeyedRecord record{};
    for (int command = SEL_FIRST; rel_select(relation, index, &record, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        serials.push_back(record.serial);
    }
    return serials;
}

// Every place of both indexes, both ways.
void expect_places_agree_with_the_walk(Relation* relation) {
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        const std::vector<std::int32_t> walk = serials_in_order(relation, index);
        KeyedRecord record{};
        for (std::size_t place = 1; place <= walk.size(); ++place) {
            ASSERT_EQ(rel_select_position(relation, index, &record, static_cast<int>(place)), RS_OK)
                << "place " << place;
            ASSERT_EQ(record.serial, walk[place - 1]) << "place " << place;
            ASSERT_EQ(rel_position(relation, index), static_cast<int>(place));
            ASSERT_GT(rel_position(relation, 1 - index), 0);
        }
        // Past either end nothing changes.
        const std::int32_t last = walk.empty() ? 0 : walk.back();
        for (int outside : {0, static_cast<int>(walk.size()) + 1, -5}) {
            EXPECT_EQ(rel_select_position(relation, index, &record, outside), RS_NOT_FOUND);
            EXPECT_EQ(record.serial, last);
        }
    }
}

TEST(Position, AgreesWithTheWalkAtEverySmallSize) {
    std::mt19937 random(4711);
    for (int size = 0; size <= 70; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        KeyedRelation keyed("position_small");
        EXPECT_EQ(rel_position(keyed.relation(), 0), 0) << "no current record";
        // Keys with repeats, and a few deletes on the way.
        for (int added = 0; added < size + size / 4; ++added) {
            keyed.add(static_cast<std::int32_t>(random() % (size / 2 + 1)));
        }
        for (int deleted = 0; deleted < size / 4; ++deleted) {
            KeyedRecord record{};
            int place = static_cast<int>(random() % num_records_of(state_of(keyed.relation()))) + 1;
            ASSERT_EQ(rel_select_position(keyed.relation(), 0, &record, place), RS_OK);
            ASSERT_EQ(rel_delete(keyed.relation(), 0), 0);
        }
        ASSERT_EQ(num_records_of(state_of(keyed.relation())), static_cast<std::uint32_t>(size));
        expect_places_agree_with_the_walk(keyed.relation());
    }
}

TEST(Position, AgreesWithTheWalkOnALargeTree) {
    std::mt19937 random(1234);
    KeyedRelation keyed("position_large");
    for (int added = 0; added < 11000; ++added) {
        keyed.add(static_cast<std::int32_t>(random() % 3000));
    }
    for (int deleted = 0; deleted < 1000; ++deleted) {
        KeyedRecord record{};
        int place = static_cast<int>(random() % num_records_of(state_of(keyed.relation()))) + 1;
        ASSERT_EQ(rel_select_position(keyed.relation(), 1, &record, place), RS_OK);
        ASSERT_EQ(rel_delete(keyed.relation(), 1), 0);
    }
    ASSERT_EQ(num_records_of(state_of(keyed.relation())), 10000u);
    expect_places_agree_with_the_walk(keyed.relation());
}

}  // namespace
