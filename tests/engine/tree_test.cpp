/*
 * Tests the tree that each index keeps, by printing it as key, balance character and children. The
 * tests cover insertion shapes, which neighbour replaces a deleted node and becomes current, the
 * global even_removal_side that alternates the choice for even nodes, where equal keys go, and
 * random sizes and orders checked against a sorted model. A delete updates every index, so one
 * delete moves even_removal_side once per index in which the node was even; tests reset it to -1
 * before depending on it. check_failure must return an empty string after each change.
 */
#include "engine/tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

// The tree of an index as text: key, balance character, then (left,right).
std::string shape(KeyedRelation& keyed, std::uint32_t node, int index = 0) {
    // "-" marks an empty subtree.
    if (node == 0) return "-";
    LinkBlock block = link_block_of(state_of(keyed.relation()), node, index);
    // Only the low seven bits are printed, which gives '=', '<' or '>'; e.g. "1>(-,2=)" is node 1,
    // right-heavy, with no left child and an even leaf 2 on its right.
    std::string text = std::to_string(keyed.key_of(node)) + char(block.balance & 0x7F);
    // Children are printed only when one exists, so a leaf is just its key and balance.
    if (block.left != 0 || block.right != 0) {
        text +=
            "(" + shape(keyed, block.left, index) + "," + shape(keyed, block.right, index) + ")";
    }
    return text;
}

std::string shape(KeyedRelation& keyed) {
    return shape(keyed, root_of(state_of(keyed.relation()), 0));
}

// Deletes the record holding `key`; returns the key of the record made current (-1: none).
std::int32_t delete_key(KeyedRelation& keyed, std::int32_t key, int index = 0) {
    Relation* relation = keyed.relation();
    // The record is made current by number, and SEL_CURRENT with index -1 checks that it holds the
    // key before the delete.
    make_current(state_of(relation), keyed.record_with_key(key));
    KeyedRecord record{};
    EXPECT_EQ(rel_select(relation, -1, &record, SEL_CURRENT, nullptr), RS_OK);
    EXPECT_EQ(record.key, key);
    EXPECT_EQ(rel_delete(relation, index), 0) << rel_message;
    // Returns the key of the record the delete left current, or -1 when none is.
    return state_of(relation).current_record == 0 ? -1
                                                  : keyed.key_of(state_of(relation).current_record);
}

TEST(Tree, WorkedExamples) {
    KeyedRelation keyed("tree_worked");
    keyed.add(1);
    EXPECT_EQ(shape(keyed), "1=");
    keyed.add(2);
    // After 1 and 2 the root is right-heavy; adding 3 rebalances to root 2 with two leaves.
    EXPECT_EQ(shape(keyed), "1>(-,2=)");
    keyed.add(3);
    EXPECT_EQ(shape(keyed), "2=(1=,3=)");
    for (int key = 4; key <= 7; ++key) keyed.add(key);
    EXPECT_EQ(shape(keyed), "4=(2=(1=,3=),6=(5=,7=))") << "a complete tree of height 3";
    EXPECT_EQ(check_failure(keyed.path()), "");

    // even_removal_side is global and earlier tests change it.
    even_removal_side = -1;  // as at the start of a run
    EXPECT_EQ(delete_key(keyed, 4), 5) << "the first even removal takes the successor";
    // Successor 5 takes the root; 6 loses its left child and turns right-heavy, and the root turns
    // left-heavy.
    EXPECT_EQ(shape(keyed), "5<(2=(1=,3=),6>(-,7=))");
    // Record 4 was also the even root of index 1 (by serial), where the second
    // use took the predecessor; so the third, here, takes the successor again.
    EXPECT_EQ(delete_key(keyed, 2), 3);
    EXPECT_EQ(check_failure(keyed.path()), "");
}

TEST(Tree, EvenRemovalSideAlternatesButNotForLeaves) {
    KeyedRelation keyed("tree_alternation");
    for (int key = 1; key <= 7; ++key) keyed.add(key);
    even_removal_side = -1;
    // A leaf that is even does not move even_removal_side.
    EXPECT_EQ(delete_key(keyed, 7), 6) << "a leaf: its predecessor becomes current";
    EXPECT_EQ(even_removal_side, -1) << "a leaf at '=' leaves the alternation";
    // Record 2 had children and was even in both indexes, so the side flipped once in each and is
    // back to -1.
    EXPECT_EQ(delete_key(keyed, 2), 3) << "first even removal with children: successor";
    EXPECT_EQ(even_removal_side, -1)
        << "record 2 was even in index 1 too, which took the other side";
    EXPECT_EQ(check_failure(keyed.path()), "");
}

TEST(Tree, UnevenNodesAreReplacedFromTheHeavierSide) {
    // A left-heavy root is replaced by its predecessor 1, a right-heavy one by its successor 3,
    // and either way the tree ends even.
    KeyedRelation left_heavy("tree_left_heavy");
    for (int key : {2, 1, 3, 0}) left_heavy.add(key);
    EXPECT_EQ(shape(left_heavy), "2<(1<(0=,-),3=)");
    EXPECT_EQ(delete_key(left_heavy, 2), 1);
    EXPECT_EQ(shape(left_heavy), "1=(0=,3=)");

    KeyedRelation right_heavy("tree_right_heavy");
    for (int key : {2, 1, 3, 4}) right_heavy.add(key);
    EXPECT_EQ(shape(right_heavy), "2>(1=,3>(-,4=))");
    EXPECT_EQ(delete_key(right_heavy, 2), 3);
    EXPECT_EQ(shape(right_heavy), "3=(1=,4=)");
}

TEST(Tree, EqualKeysGoToTheLighterSideAndRightWhenEven) {
    KeyedRelation keyed("tree_equal");
    keyed.add(5, "a");
    keyed.add(5, "b");
    // An equal key goes right at an even node, left at a right-heavy node, and right at a
    // left-heavy one.
    EXPECT_EQ(shape(keyed), "5>(-,5=)") << "even node: right";
    keyed.add(5, "c");
    EXPECT_EQ(shape(keyed), "5=(5=,5=)") << "right-heavy node: left";
    KeyedRelation left("tree_equal_left");
    left.add(5);
    left.add(3);
    left.add(5);
    EXPECT_EQ(shape(left), "5=(3=,5=)") << "left-heavy node: right";
}

TEST(Tree, RemovingTheOnlyRecordEmptiesEveryIndex) {
    KeyedRelation keyed("tree_only");
    keyed.add(1);
    EXPECT_EQ(delete_key(keyed, 1), -1);
    // Both roots are 0 after the only record goes, index 0 by key and index 1 by serial.
    EXPECT_EQ(root_of(state_of(keyed.relation()), 0), 0u);
    EXPECT_EQ(root_of(state_of(keyed.relation()), 1), 0u);
    EXPECT_EQ(check_failure(keyed.path()), "");
}

TEST(Tree, LeafRemovalMakesANeighbourCurrent) {
    KeyedRelation keyed("tree_leaf");
    for (int key : {20, 10, 30, 25}) keyed.add(key);
    EXPECT_EQ(shape(keyed), "20>(10=,30<(25=,-))");
    // Leaf 25's predecessor, 20, is two levels up; 10 has no predecessor, so its successor 20
    // becomes current; with index 2 the delete still succeeds but leaves nothing current.
    EXPECT_EQ(delete_key(keyed, 25), 20) << "its predecessor, two levels up";
    EXPECT_EQ(delete_key(keyed, 10), 20) << "no predecessor: its successor";
    EXPECT_EQ(delete_key(keyed, 30, 2), -1) << "an index number outside the relation: none";
    EXPECT_EQ(check_failure(keyed.path()), "");
}

// Insertion orders over a range of sizes, against a sorted model, with the
// checker after every change; then removal of every record in a shuffled order.
TEST(Tree, SizesAndOrdersAgainstAModel) {
    // Each size runs in four orders; the seed comes from size and order, so a failure recurs. The
    // duplicate order maps 1..size to 0..3, so keys repeat. The checker runs after every add and
    // every removal, and the in-order keys must equal the multiset each time.
    enum class Order { ascending, descending, shuffled, with_duplicates };
    const char* order_names[] = {"ascending", "descending", "shuffled", "with duplicates"};
    for (int size : {0, 1, 2, 3, 7, 64}) {
        for (Order order :
             {Order::ascending, Order::descending, Order::shuffled, Order::with_duplicates}) {
            SCOPED_TRACE(std::string(order_names[int(order)]) + " " + std::to_string(size));
            std::vector<std::int32_t> keys(static_cast<std::size_t>(size));
            std::iota(keys.begin(), keys.end(), 1);
            std::mt19937 random(size * 31 + int(order));
            if (order == Order::descending) std::reverse(keys.begin(), keys.end());
            if (order == Order::shuffled) std::shuffle(keys.begin(), keys.end(), random);
            if (order == Order::with_duplicates) {
                for (std::int32_t& key : keys) key = key % 4;
            }
            KeyedRelation keyed("tree_sizes");
            std::multiset<std::int32_t> model;
            for (std::int32_t key : keys) {
                keyed.add(key);
                model.insert(key);
                ASSERT_EQ(check_failure(keyed.path()), "") << "after adding " << key;
            }
            EXPECT_EQ(keyed.keys_in_order(), std::vector<std::int32_t>(model.begin(), model.end()));
            std::shuffle(keys.begin(), keys.end(), random);
            for (std::int32_t key : keys) {
                delete_key(keyed, key);
                // erase(find) takes away only one copy of a repeated key, as delete_key removes
                // one record.
                model.erase(model.find(key));
                ASSERT_EQ(check_failure(keyed.path()), "") << "after removing " << key;
                ASSERT_EQ(keyed.keys_in_order(),
                          std::vector<std::int32_t>(model.begin(), model.end()));
            }
            // Once every key is gone, the relation counts no records.
            EXPECT_EQ(rel_count(keyed.relation()), 0);
        }
    }
}

}  // namespace
