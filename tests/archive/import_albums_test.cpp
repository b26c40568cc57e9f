// import_albums, the transfer behind Import Database and albumry-tool import,
// on archives of every size the format allows: whatever the catalogue held
// before, afterwards it passes the checker, lists every album in both orders
// as compare_records orders them, and numbers the new albums in archive
// order below next_serial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "archive/transfer/archive_format.h"
#include "archive/transfer/archive_transfer.h"
#include "archive_fixture.h"
#include "engine/check.h"
#include "engine/compare.h"
#include "engine/format.h"
#include "tests/support/catalogue_file.h"
#include "tests/support/open_relation_of.h"

namespace {

// Zero-padded numbers make strcmp order match numeric order for titles 0 to 99999; comments carry
// the number, so albums with the same title and artist still differ, and num_tracks is number %
// 20, e.g. 47 gives 7.
AlbumRecord numbered_album(int title, int artist, int number) {
    AlbumRecord album{};
    std::snprintf(album.album_title, sizeof album.album_title, "Title %05d", title);
    std::snprintf(album.artist, sizeof album.artist, "Artist %03d", artist);
    std::snprintf(album.comments, sizeof album.comments, "album %d", number);
    album.num_tracks = static_cast<std::int16_t>(number % 20);
    return album;
}

// In title order, as Export by title writes them.
std::vector<AlbumRecord> by_title(std::vector<AlbumRecord> albums) {
    // stable_sort keeps the input order among equal titles, so the archive order is fixed.
    std::stable_sort(albums.begin(), albums.end(), [](const AlbumRecord& a, const AlbumRecord& b) {
        return std::strcmp(a.album_title, b.album_title) < 0;
    });
    return albums;
}

struct ArchiveCase {
    const char* name;
    std::vector<AlbumRecord> albums;
};

// The four archives: a single album, 40 albums sharing title and artist to test ties, the samples,
// and the largest count an archive allows.
std::vector<ArchiveCase> archive_cases() {
    std::vector<AlbumRecord> equal, largest;
    for (int i = 0; i < 40; ++i) equal.push_back(numbered_album(7, 7, i));
    for (int i = 0; i < ARCHIVE_MAX_ALBUMS; ++i) {
        // Titles come out scattered instead of ascending, e.g. i = 1 gives 7919 % 5000 = 2919, and
        // artists repeat every 300 albums.
        largest.push_back(numbered_album(i * 7919 % 5000, i % 300, i));
    }
    std::vector<AlbumRecord> samples;
    for (int i = 0; i < SAMPLE_ALBUMS; ++i) samples.push_back(sample_album(i));
    return {{"one album", {numbered_album(1, 1, 1)}},
            {"equal keys throughout", equal},
            {"the sample albums, by artist", samples},
            {"as many as an archive holds, by title", by_title(largest)}};
}

class ImportAlbums : public ::testing::Test {
  protected:
    // The archive is a header for the album count, followed directly by the raw AlbumRecord bytes,
    // written to archive.rla.
    void write_archive(const std::vector<AlbumRecord>& albums) const {
        const ArchiveHeaderBlock header =
            format_archive_header(static_cast<std::int32_t>(albums.size()));
        std::vector<std::uint8_t> bytes(header.size() + albums.size() * sizeof(AlbumRecord));
        std::memcpy(bytes.data(), header.data(), header.size());
        std::memcpy(bytes.data() + header.size(), albums.data(),
                    albums.size() * sizeof(AlbumRecord));
        scratch_.write("archive.rla", bytes);
    }

    ScratchDirectory scratch_;
};

// Albums compared without their serials, for the multiset of a catalogue.
std::vector<std::string> contents(const std::vector<AlbumRecord>& albums) {
    // Sorting the strings lets two lists be compared as multisets, whatever their order.
    std::vector<std::string> all;
    for (const AlbumRecord& album : albums) all.push_back(without_serial(album));
    std::sort(all.begin(), all.end());
    return all;
}

// Walks an index from SEL_FIRST, then SEL_NEXT, until rel_select stops returning RS_OK.
std::vector<AlbumRecord> listed(Relation* relation, int index) {
    std::vector<AlbumRecord> albums;
    AlbumRecord album{};
    for (int command = SEL_FIRST; rel_select(relation, index, &album, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        albums.push_back(album);
    }
    return albums;
}

TEST_F(ImportAlbums, EveryArchiveIntoEmptyAndFilledCataloguesListsInKeyOrderWithNewSerials) {
    for (const ArchiveCase& archive : archive_cases()) {
        write_archive(archive.albums);
        // Filled: a few albums (the indexes are built over all), and enough
        // that one or two new albums are linked one at a time.
        for (int before : {0, 3, 40}) {
            SCOPED_TRACE(std::string(archive.name) + " into " + std::to_string(before));
            std::vector<AlbumRecord> existing;
            // Existing titles run from 4 down to -4 and repeat every 9 albums; comments use -i, so
            // they never clash with archive albums numbered from 0 upward.
            for (int i = 0; i < before; ++i) existing.push_back(numbered_album(4 - i % 9, i, -i));
            make_album_catalogue("copy.rel", existing);
            Relation* relation = rel_open("copy.rel");
            ASSERT_NE(relation, nullptr) << rel_message;
            // A new catalogue of `before` albums uses serials 1 to before, so the first imported
            // album should get before + 1, e.g. 4 when 3 albums exist.
            const std::uint32_t serial_before = static_cast<std::uint32_t>(before) + 1;
            HFILE file = file_open("archive.rla", OF_READ);
            const ArchiveResult result = import_albums(
                relation, file, "archive.rla", [](const char*) { return true; }, nullptr);
            file_close(file);

            EXPECT_TRUE(result.complete) << result.error;
            EXPECT_EQ(result.albums, static_cast<std::int32_t>(archive.albums.size()));
            const CheckResult check = check_relation(relation);
            ASSERT_TRUE(check.consistent) << check.violation;
            // next_serial must move past every imported album, e.g. 3 existing albums and 40
            // imported give 4 + 40 = 44.
            EXPECT_EQ(check.summary.next_serial, serial_before + archive.albums.size());

            std::vector<AlbumRecord> everything = existing;
            everything.insert(everything.end(), archive.albums.begin(), archive.albums.end());
            // Both indexes must list the union of old and imported albums in non-decreasing
            // compare_records order.
            for (int index : {IX_ALBUM, IX_ARTIST}) {
                const std::vector<AlbumRecord> in_order = listed(relation, index);
                ASSERT_EQ(contents(in_order), contents(everything)) << "index " << index;
                for (std::size_t i = 1; i < in_order.size(); ++i) {
                    ASSERT_LE(
                        compare_records(state_of(relation), &in_order[i - 1], &in_order[i], index),
                        0)
                        << "index " << index << ", position " << i;
                }
            }
            std::map<std::int32_t, AlbumRecord> by_serial;
            for (const AlbumRecord& album : listed(relation, IX_ALBUM)) {
                by_serial[album.seq_num] = album;
            }
            // The k-th album of the archive must hold serial serial_before + k, so the serials
            // follow the archive's order.
            for (std::size_t k = 0; k < archive.albums.size(); ++k) {
                const auto serial = static_cast<std::int32_t>(serial_before + k);
                ASSERT_EQ(by_serial.count(serial), 1u) << "serial " << serial;
                ASSERT_EQ(without_serial(by_serial[serial]), without_serial(archive.albums[k]))
                    << "serials follow the archive's order";
            }
            // Closed on each pass, because every pass rebuilds copy.rel.
            rel_close(relation);
        }
    }
}

}  // namespace
