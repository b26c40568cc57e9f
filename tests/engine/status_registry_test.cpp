/*
 * Tests the status texts and the handle registry. rel_set_status stores the code in rel_status and
 * its text in rel_message, with one fallback text for unknown codes. The registry refuses any
 * handle it did not give out or has closed, including one whose slot a later open reused, and
 * refuses opens beyond MAX_REL.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/relation.h"
#include "relation_fixture.h"

namespace {

// 1018 and -1 have no text of their own, so both get the fallback, while rel_status still holds
// the code given.
TEST(Status, CodesCarryTheirTexts) {
    struct Row {
        int code;
        const char* text;
    } rows[] = {
        {RS_OK, "No error"},
        {RS_TOO_MANY_RELATIONS, "MAX_REL is #defined to be too small"},
        {RS_BAD_FORMAT, "Relation is not in KT 4.0 format"},
        {RS_CORRUPT_INDEX, "A corrupt index has been detected"},
        {RS_BAD_COMMAND, "Search command invalid"},
        {1018, "Undefined error--rebuild and pray"},
        {-1, "Undefined error--rebuild and pray"},
    };
    for (const Row& row : rows) {
        rel_set_status(row.code);
        EXPECT_EQ(rel_status, row.code);
        EXPECT_STREQ(rel_message, row.text) << row.code;
    }
}

std::vector<unsigned char> small_relation() {
    // One long field named n and one index on field 0 that allows equal keys.
    return relation_image({{FT_LONG, 0, "n"}}, {{1, "by_n", {0}}});
}

TEST(Registry, RefusesHandlesItDoesNotHold) {
    // A token no open gave out (engine handles are tokens, never addresses).
    Relation* const stranger = reinterpret_cast<Relation*>(std::uintptr_t{0x5A5A01});
    int buffer = 0;
    // A null handle gets -1 and the bad-relation status, like any unknown token.
    EXPECT_EQ(rel_count(nullptr), -1);
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    EXPECT_EQ(rel_count(stranger), -1);
    // Every entry point refuses the token: rel_select returns the status itself, the others return
    // -1.
    EXPECT_EQ(rel_select(stranger, 0, &buffer, SEL_FIRST, nullptr), RS_BAD_RELATION);
    EXPECT_EQ(rel_add(stranger, &buffer), -1);
    EXPECT_EQ(rel_update(stranger, &buffer), -1);
    EXPECT_EQ(rel_delete(stranger, 0), -1);
    EXPECT_EQ(rel_close(stranger), -1);
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    EXPECT_STREQ(rel_message, "Function passed bad relation struct");
}

TEST(Registry, HoldsAHundredRelationsAndRefusesClosedHandlesAfterReuse) {
    // Two files, since one file counts at most 63 users.
    std::string paths[] = {scratch_path("registry_a"), scratch_path("registry_b")};
    for (const std::string& path : paths) put_file_bytes(path, small_relation());
    std::vector<Relation*> open;
    // Alternating between the two paths splits the MAX_REL opens between the files.
    for (int i = 0; i < MAX_REL; ++i) {
        Relation* relation = rel_open(paths[i % 2].c_str());
        ASSERT_NE(relation, nullptr) << i << ": " << rel_message;
        open.push_back(relation);
    }
    // One more open is refused before touching the file; byte 1 still holds the same 50.
    EXPECT_EQ(rel_open(paths[0].c_str()), nullptr);
    EXPECT_EQ(rel_status, RS_TOO_MANY_RELATIONS);
    EXPECT_STREQ(rel_message, "MAX_REL is #defined to be too small");
    EXPECT_EQ(file_byte(paths[0], 1), 50) << "the refused open did not touch the file";
    // Indexes 0 and 2 both opened paths[0], yet the handles differ.
    EXPECT_NE(open[0], open[2]) << "one file opened twice gives two handles";

    // The freed slot is filled again; the old handle must not reach the new relation.
    Relation* const closed = open[37];
    ASSERT_EQ(rel_close(closed), 0);
    // The slot freed by closing open[37] is taken by this open, which returns a different token,
    // so the old one is refused and the new relation is unaffected.
    Relation* again = rel_open(paths[1].c_str());
    ASSERT_NE(again, nullptr) << rel_message;
    EXPECT_NE(again, closed);
    EXPECT_EQ(rel_count(closed), -1) << "a closed handle whose slot was filled again";
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    EXPECT_EQ(rel_close(closed), -1);
    EXPECT_EQ(rel_count(again), 0) << "the new relation is still open";
    open[37] = again;
    EXPECT_EQ(rel_close(open[5]), 0);
    EXPECT_EQ(rel_close(open[5]), -1) << "a handle closed twice";
    EXPECT_EQ(rel_status, RS_BAD_RELATION);
    open[5] = nullptr;
    // Closes every handle still open; afterwards byte 1 of each file is back to 0.
    for (Relation* relation : open) {
        if (relation != nullptr) {
            EXPECT_EQ(rel_close(relation), 0);
        }
    }
    for (const std::string& path : paths) EXPECT_EQ(file_byte(path, 1), 0) << "users given back";
}

}  // namespace
