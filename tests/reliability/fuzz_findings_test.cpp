// What fuzzing found, kept as tests.
#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "engine/store.h"
#include "tests/support/open_relation_of.h"

namespace {

// A count far past the end of the file, with a link naming a record out
// there: trusted, the count let a change write that record's link block
// gigabytes past the end, and the next update scanned the empty slots for
// ever. Record numbers are bounded by the slots the file holds.
TEST(FuzzFindings, ACountPastTheEndOfTheFileBoundsNoRecordNumber) {
    std::string path = scratch_path("count.rel");
    make_catalogue(path);
    std::mt19937 random(8);
    add_albums(path, 5, "album ", random);
    std::vector<unsigned char> bytes = file_bytes(path);
    put_u32(&bytes[HDR_NUM_RECORDS], 0x80000006);
    put_file_bytes(path, bytes);

    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    begin_operation(state_of(relation));
    ASSERT_TRUE(load_record_count(state_of(relation)));
    EXPECT_EQ(state_of(relation).op.records, 5u) << "the slots the file holds";
    write_link(state_of(relation), 0x13000003, IX_ALBUM, LINK_LEFT, 1);
    EXPECT_EQ(state_of(relation).op.fault, RS_CORRUPT_INDEX);
    rel_close(relation);
    EXPECT_EQ(file_bytes(path).size(), bytes.size()) << "nothing written past the end";
}

}  // namespace
