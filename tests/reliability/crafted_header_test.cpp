// Crafted headers: the album catalogue's own descriptors, moved to where a
// header says they are. A layout whose regions overlap, come out of order or
// lie past the end of the file is refused alike by open, check, repair and
// Blast, and none of them writes a byte of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/create_blast.h"
#include "catalogue/schema_image.h"
#include "catalogue_fixture.h"
#include "engine/check.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "engine/repair.h"

namespace {

// Where the album image holds its regions.
constexpr std::uint32_t IMAGE_FIELDS = 34;
constexpr std::uint32_t IMAGE_INDEXES = 160;
constexpr std::uint32_t IMAGE_INDEXES_END = 187;

struct Placement {
    std::uint32_t fields;   // field_desc_start
    std::uint32_t indexes;  // index_desc_start
    std::uint32_t data;     // data_start
    std::uint32_t length;   // of the file
};

// An empty album catalogue (lock_byte 0) with its field and index descriptors
// copied to `at` and the header saying so. Where regions overlap, the header
// wins over the field descriptors and those over the index descriptors, so
// every descriptor still reads as it does in the image, and only where the
// regions lie makes the file unsound.
std::vector<unsigned char> placed(const Placement& at) {
    const std::vector<unsigned char> image(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    std::vector<unsigned char> bytes(at.length, 0);
    auto copy = [&bytes, &image](std::uint32_t from, std::uint32_t to, std::uint32_t offset) {
        for (std::uint32_t i = from; i < to && offset + (i - from) < bytes.size(); ++i) {
            bytes[offset + (i - from)] = image[i];
        }
    };
    copy(IMAGE_INDEXES, IMAGE_INDEXES_END, at.indexes);
    copy(IMAGE_FIELDS, IMAGE_INDEXES, at.fields);
    std::fill(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), IMAGE_FIELDS), 0);
    copy(0, HDR_FIXED_SIZE, 0);
    bytes[HDR_LOCK_BYTE] = 0;
    put_u32(&bytes[HDR_FIELD_DESC_START], at.fields);
    put_u32(&bytes[HDR_INDEX_DESC_START], at.indexes);
    put_u32(&bytes[HDR_DATA_START], at.data);
    return bytes;
}

// The statuses of the four ways into a file; the file is written afresh for each.
struct Verdicts {
    int open = -1;
    int check = -1;
    int repair = -1;
    int blast = -1;
    std::string check_violation;
    std::string blast_report;
};

Verdicts verdicts_on(const std::string& path, const std::vector<unsigned char>& bytes) {
    Verdicts verdicts;
    put_file_bytes(path, bytes);
    Relation* relation = rel_open(path.c_str());
    verdicts.open = rel_status;
    if (relation != nullptr) rel_close(relation);

    put_file_bytes(path, bytes);
    CheckResult check = check_relation_file(path.c_str());
    verdicts.check = check.consistent ? RS_OK : rel_status;
    verdicts.check_violation = check.violation;

    put_file_bytes(path, bytes);
    verdicts.repair = repair_relation_file(path.c_str(), false).status;

    put_file_bytes(path, bytes);
    HFILE file = file_open(path.c_str(), OF_READWRITE);
    BlastResult blast = blast_catalogue(file, "crafted.rel");
    file_close(file);
    verdicts.blast = blast.status;
    verdicts.blast_report = blast.report;
    return verdicts;
}

TEST(CraftedHeaders, RegionsThatOverlapOrLiePastTheEndAreRefusedByEveryReader) {
    // The image: header and 2 root pointers 0..34, field descriptors 34..160,
    // index descriptors 160..187, record area from 189.
    struct Row {
        const char* what;
        Placement at;
        const char* fault;  // words of the refusal
    } rows[] = {
        {"field descriptors on the root pointers", {26, 152, 181, 181}, "field descriptors"},
        {"field descriptors on the last root pointer byte",
         {33, 159, 188, 188},
         "field descriptors"},
        {"index descriptors on the last field descriptor byte",
         {34, 159, 189, 189},
         "index descriptors"},
        {"index descriptors before the field descriptors", {61, 34, 189, 189}, "index descriptors"},
        {"the record area on the root pointers", {34, 160, 30, 189}, "record area"},
        {"the record area on the last index descriptor byte", {34, 160, 186, 189}, "record area"},
        {"field descriptors past the end", {34, 160, 189, 120}, "field descriptors"},
        {"index descriptors past the end", {34, 160, 189, 180}, "index descriptors"},
        {"the record area one byte past the end", {34, 160, 190, 189}, "record area"},
    };
    const std::string path = scratch_path("crafted.rel");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<unsigned char> bytes = placed(row.at);
        const Verdicts verdicts = verdicts_on(path, bytes);
        EXPECT_EQ(verdicts.open, RS_BAD_FORMAT);
        EXPECT_EQ(verdicts.check, RS_BAD_FORMAT) << verdicts.check_violation;
        EXPECT_EQ(verdicts.repair, RS_BAD_FORMAT);
        EXPECT_EQ(verdicts.blast, RS_BAD_FORMAT) << verdicts.blast_report;
        EXPECT_NE(verdicts.check_violation.find(row.fault), std::string::npos)
            << verdicts.check_violation;
        EXPECT_NE(verdicts.blast_report.find("not a catalogue"), std::string::npos)
            << verdicts.blast_report;
        EXPECT_EQ(file_bytes(path), bytes) << "the last of them, Blast, wrote to the file";
    }
}

TEST(CraftedHeaders, RegionsInOrderAreTakenByEveryReader) {
    struct Row {
        const char* what;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {"the image, two bytes between the descriptors and the records",
         placed({IMAGE_FIELDS, IMAGE_INDEXES, 189, 189})},
        {"regions back to back, the file ending where the records begin",
         placed({IMAGE_FIELDS, IMAGE_INDEXES, IMAGE_INDEXES_END, IMAGE_INDEXES_END})},
        {"gaps between every region", placed({40, 170, 200, 200})},
    };
    const std::string path = scratch_path("placed.rel");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Verdicts verdicts = verdicts_on(path, row.bytes);
        EXPECT_EQ(verdicts.open, RS_OK);
        EXPECT_EQ(verdicts.check, RS_OK) << verdicts.check_violation;
        EXPECT_EQ(verdicts.repair, RS_OK);
        EXPECT_EQ(verdicts.blast, RS_OK) << verdicts.blast_report;
    }
}

}  // namespace
