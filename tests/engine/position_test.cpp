// Places in index order from the trees' balance characters: rel_position and
// rel_select_position agree with a model of the records (keys in order, and
// among equal keys the order a walk of SEL_NEXT gives), on trees of every
// small size and on a large one, after random adds and deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// The records the relation should hold: {key, serial}, in no order.
using Model = std::vector<std::pair<std::int32_t, std::int32_t>>;

KeyedRecord current_record(Relation* relation) {
    KeyedRecord record{};
    EXPECT_EQ(rel_select(relation, 0, &record, SEL_CURRENT, nullptr), RS_OK);
    return record;
}

void add_to_both(KeyedRelation& keyed, Model& model, std::int32_t key) {
    keyed.add(key);
    model.emplace_back(key, current_record(keyed.relation()).serial);
}

// Deletes the record at a random place of `index`, in the relation and the model.
void delete_from_both(KeyedRelation& keyed, Model& model, int index, std::mt19937& random) {
    KeyedRecord record{};
    const int place = static_cast<int>(random() % model.size()) + 1;
    ASSERT_EQ(rel_select_position(keyed.relation(), index, &record, place), RS_OK);
    ASSERT_EQ(rel_delete(keyed.relation(), index), 0);
    std::erase(model, std::pair{record.key, record.serial});
}

// Index 0 orders by key (repeats allowed), index 1 by serial (unique): the
// walk holds the model's records in that order, and every place of both
// indexes, both ways, is the walk's.
void expect_places_agree_with_the_model(Relation* relation, Model model) {
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        const std::vector<KeyedRecord> order = records_in_order(relation, index);
        ASSERT_EQ(order.size(), model.size());
        std::sort(model.begin(), model.end(), [index](const auto& a, const auto& b) {
            return index == 0 ? a.first < b.first : a.second < b.second;
        });
        Model walked;
        for (const KeyedRecord& record : order) walked.emplace_back(record.key, record.serial);
        for (std::size_t at = 0; at < order.size(); ++at) {
            ASSERT_EQ(index == 0 ? walked[at].first : walked[at].second,
                      index == 0 ? model[at].first : model[at].second)
                << "place " << at + 1;
        }
        std::sort(walked.begin(), walked.end());
        std::sort(model.begin(), model.end());
        ASSERT_EQ(walked, model) << "the walk holds exactly the model's records";

        KeyedRecord record{};
        for (std::size_t place = 1; place <= order.size(); ++place) {
            ASSERT_EQ(rel_select_position(relation, index, &record, static_cast<int>(place)), RS_OK)
                << "place " << place;
            ASSERT_EQ(record.serial, order[place - 1].serial) << "place " << place;
            ASSERT_EQ(rel_position(relation, index), static_cast<int>(place));
            ASSERT_GT(rel_position(relation, 1 - index), 0);
        }
        // Past either end nothing changes.
        const std::int32_t last = order.empty() ? 0 : order.back().serial;
        for (int outside : {0, static_cast<int>(order.size()) + 1, -5}) {
            EXPECT_EQ(rel_select_position(relation, index, &record, outside), RS_NOT_FOUND);
            EXPECT_EQ(record.serial, last);
        }
    }
}

TEST(Position, AgreesWithTheModelAtEverySmallSize) {
    std::mt19937 random(4711);
    for (int size = 0; size <= 70; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        KeyedRelation keyed("position_small");
        Model model;
        EXPECT_EQ(rel_position(keyed.relation(), 0), 0) << "no current record";
        // Keys with repeats, and a few deletes on the way.
        for (int added = 0; added < size + size / 4; ++added) {
            add_to_both(keyed, model, static_cast<std::int32_t>(random() % (size / 2 + 1)));
        }
        for (int deleted = 0; deleted < size / 4; ++deleted) {
            ASSERT_NO_FATAL_FAILURE(delete_from_both(keyed, model, deleted % 2, random));
        }
        ASSERT_EQ(num_records_of(state_of(keyed.relation())), static_cast<std::uint32_t>(size));
        expect_places_agree_with_the_model(keyed.relation(), model);
    }
}

TEST(Position, AgreesWithTheModelOnALargeTree) {
    std::mt19937 random(1234);
    KeyedRelation keyed("position_large");
    Model model;
    for (int added = 0; added < 11000; ++added) {
        add_to_both(keyed, model, static_cast<std::int32_t>(random() % 3000));
    }
    for (int deleted = 0; deleted < 1000; ++deleted) {
        ASSERT_NO_FATAL_FAILURE(delete_from_both(keyed, model, deleted % 2, random));
    }
    ASSERT_EQ(num_records_of(state_of(keyed.relation())), 10000u);
    expect_places_agree_with_the_model(keyed.relation(), model);
}

}  // namespace
