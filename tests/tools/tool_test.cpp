// albumry-tool as users and scripts run it: exit codes, output, and files
// left exactly as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/album.h"
#include "catalogue/schema_image.h"
#include "engine/compare.h"
#include "engine/format.h"
#include "engine/relation.h"
#include "platform/text_encoding.h"
#include "tests/support/catalogue_file.h"
#include "tests/support/scratch_files.h"
#include "tests/support/tool_run.h"

namespace {

// Standard output only; the messages on standard error are not compared.
ToolRun run_tool(const std::string& arguments) {
    return run_albumry_tool(arguments, ToolErrors::discard);
}

// Writes the schema image through the file layer under test rather than plain streams, giving a
// catalogue with no albums at a path unique to this process and leaf.
std::string new_catalogue(const std::string& leaf) {
    std::string path =
        ::testing::TempDir() + "albumry_tool_" + std::to_string(::getpid()) + "_" + leaf;
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    file_write_at(file, 0, SCHEMA_IMAGE.data(), SCHEMA_IMAGE.size());
    file_close(file);
    return path;
}

// Splits list output into rows at newlines and fields at tabs; a line with n tabs yields n+1
// fields, so empty fields are kept: a line of a, tab, tab, b gives the three fields a, empty and
// b.
std::vector<std::vector<std::string>> rows_of(const std::string& output) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
             start = tab + 1) {
            fields.push_back(line.substr(start, tab - start));
        }
        // The text after the last tab, possibly empty, is the final field.
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// The record is zero-filled first and at most size minus one bytes are copied, so each text field
// stays terminated and longer input is cut off.
AlbumRecord album(const std::string& title, const std::string& artist) {
    AlbumRecord record{};
    std::strncpy(record.album_title, title.c_str(), sizeof record.album_title - 1);
    std::strncpy(record.artist, artist.c_str(), sizeof record.artist - 1);
    return record;
}

// Each malformed call must exit 2, including a file that does not exist and an index other than 0
// or 1.
TEST(Tool, UsageErrors) {
    EXPECT_EQ(run_tool("").exit_code, 2);
    EXPECT_EQ(run_tool("frobnicate x").exit_code, 2);
    EXPECT_EQ(run_tool("check").exit_code, 2);
    EXPECT_EQ(run_tool("check /nonexistent/file.rel").exit_code, 2);
    std::string path = new_catalogue("usage");
    EXPECT_EQ(run_tool("list " + path + " --index 2").exit_code, 2) << "no such index";
    EXPECT_EQ(run_tool("list " + path + " --index x").exit_code, 2);
    EXPECT_EQ(run_tool("list " + path + " extra").exit_code, 2);
    std::remove(path.c_str());
}

// Every command that --help lists has its own help, and its row runs that
// command: called without arguments, each answers with its own usage.
TEST(Tool, HelpNamesEveryCommandAndVersionIsTheProjects) {
    // help and --help must print the same text, and it includes the exit-status legend.
    ToolRun help = run_albumry_tool("--help", ToolErrors::merge);
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(run_albumry_tool("help", ToolErrors::merge).output, help.output);
    EXPECT_NE(help.output.find("Exit status: 0 done; 1"), std::string::npos) << help.output;

    // Command names are read from the lines after "Commands:\n", which is 10 characters long,
    // hence the + 10, up to the first empty line.
    std::istringstream lines(help.output.substr(help.output.find("Commands:\n") + 10));
    std::vector<std::string> commands;
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        // Each line is two spaces, the name, then a space, so the name runs from column 2 to the
        // next space: "  list FILE" gives "list".
        commands.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    // Requiring at least seven names keeps the loop below from passing with nothing in it when the
    // parse finds no commands.
    EXPECT_GE(commands.size(), 7u) << help.output;
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // For each command, both help COMMAND and the bare command must begin with that command's
        // own usage line; the bare form exits 2 as a usage error.
        ToolRun details = run_albumry_tool("help " + command, ToolErrors::merge);
        EXPECT_EQ(details.exit_code, 0);
        EXPECT_EQ(details.output.rfind("usage: albumry-tool " + command + " ", 0), 0u)
            << details.output;
        ToolRun bare = run_albumry_tool(command, ToolErrors::merge);
        EXPECT_EQ(bare.exit_code, 2);
        EXPECT_EQ(bare.output.rfind("usage: albumry-tool " + command + " ", 0), 0u) << bare.output;
    }

    // The version text must be the ALBUMRY_VERSION macro exactly, followed by one newline.
    EXPECT_EQ(run_albumry_tool("--version", ToolErrors::merge).output,
              "albumry-tool " ALBUMRY_VERSION "\n");
    // Unknown help topics, extra arguments to help, and arguments after --help or --version are
    // usage errors that print the general help synopsis.
    for (const char* wrong : {"help frobnicate", "help list check", "--help list", "--version x"}) {
        ToolRun run = run_albumry_tool(wrong, ToolErrors::merge);
        EXPECT_EQ(run.exit_code, 2) << wrong;
        EXPECT_NE(run.output.find("albumry-tool help [COMMAND] | --help | --version"),
                  std::string::npos)
            << wrong << ": " << run.output;
    }
}

// Stored text is UTF-8 when it is valid UTF-8 and Latin-1 otherwise; list
// prints it in UTF-8 either way, with control characters escaped.
TEST(Tool, ListPrintsTextInUtf8) {
    // Each case stores a title and expects list to print the given text; the case name doubles as
    // the artist, so rows can be matched back to their cases.
    const struct {
        const char* what;
        const char* stored;
        const char* printed;
    } cases[] = {
        {"Latin-1", "Blue \xE9t\xE9", "Blue \xC3\xA9t\xC3\xA9"},
        {"UTF-8 kept as it is", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"Latin-1 y with diaeresis", "\xFF", "\xC3\xBF"},
        {"a broken UTF-8 sequence is Latin-1", "\xC3(", "\xC3\x83("},
        {"Latin-1 next line (C1) escaped", "one\x85two", "one\\x85two"},
        {"UTF-8 next line (C1) escaped", "one\xC2\x85two", "one\\x85two"},
        {"no-break space is no control",
         "a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b"},
    };
    std::vector<AlbumRecord> albums;
    for (const auto& c : cases) albums.push_back(album(c.stored, c.what));
    std::string path = new_catalogue("utf8");
    make_album_catalogue(path, albums);
    // Index 1 orders by artist, but rows are matched by artist name below, so their order does not
    // matter here.
    ToolRun list = run_tool("list --index 1 " + path);
    ASSERT_EQ(list.exit_code, 0);
    std::map<std::string, std::string> printed;  // artist: title
    for (const auto& row : rows_of(list.output)) printed[row.at(2)] = row.at(1);
    for (const auto& c : cases) EXPECT_EQ(printed[c.what], c.printed) << c.what;

    // Names in the file's descriptors too: an index name in Latin-1.
    std::vector<unsigned char> bytes = file_bytes(path);
    // The assertion pins where the title index's name sits in the file before byte 165, its fourth
    // character, is replaced by a byte that is not valid UTF-8 on its own.
    ASSERT_EQ(std::string(bytes.begin() + 162, bytes.begin() + 170), "ix_album");
    bytes[165] = 0xE2;  // "ix_\xE2lbum"
    // The whole modified image is written back from offset 0 with plain stdio, bypassing the
    // engine.
    FILE* file = std::fopen(path.c_str(), "r+b");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    ToolRun check = run_tool("check " + path);
    EXPECT_EQ(check.exit_code, 0) << check.output;
    // check must print the descriptor name converted from Latin-1, the same way list prints stored
    // text.
    EXPECT_NE(check.output.find("index 0 ix_\xC3\xA2lbum: root "), std::string::npos)
        << check.output;
    std::remove(path.c_str());
}

// Builds a two-album catalogue through the engine and keeps the relation open while the tool runs,
// then damages one link and expects both check and list to fail.
TEST(Tool, ChecksAndListsWithoutChangingTheFile) {
    std::string path = new_catalogue("check_list");
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr);
    AlbumRecord first = album("Blue Train", "John Coltrane");
    // A carriage return, newline and tab in a comment must come out escaped, so each album stays
    // one tab-separated line.
    std::strcpy(first.comments, "side one\r\nside\ttwo");
    first.release_date = 1957;
    first.num_tracks = 5;
    first.record_media = 3;
    first.style = 4;
    AlbumRecord second = album("A Love Supreme", "John Coltrane");
    ASSERT_EQ(rel_add(relation, &first), 0);
    ASSERT_EQ(rel_add(relation, &second), 0);
    // The exact bytes before the tool runs, compared afterwards to show that check and list wrote
    // nothing.
    std::vector<unsigned char> before = file_bytes(path);

    ToolRun check = run_tool("check " + path);
    EXPECT_EQ(check.exit_code, 0) << check.output;
    // The relation is still open while check runs; the lock byte line spells out its user count
    // and both lock flags.
    EXPECT_NE(check.output.find("lock_byte: 0x05 (5 users, no temporary lock, no exclusive lock)"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("records: 2 from offset 189"), std::string::npos);
    EXPECT_NE(check.output.find("index 1 ix_artist: root "), std::string::npos);
    EXPECT_NE(check.output.find("\nconsistent\n"), std::string::npos);

    ToolRun by_title = run_tool("list " + path);
    EXPECT_EQ(by_title.exit_code, 0);
    // The default list walks index 0, by title, so A Love Supreme comes before Blue Train; each
    // row is a leading number (2 for the album added second), title, artist, then the remaining
    // fields, with empty text as empty fields and unset numbers as 0.
    EXPECT_EQ(by_title.output,
              "2\tA Love Supreme\tJohn Coltrane\t\t\t\t0\t0\t0\t0\n"
              "1\tBlue Train\tJohn Coltrane\t\t\tside one\\r\\nside\\ttwo\t1957\t5\t3\t4\n");
    ToolRun by_artist = run_tool("list --index 1 " + path);
    EXPECT_EQ(rows_of(by_artist.output).size(), 2u);
    EXPECT_EQ(file_bytes(path), before) << "the tool changed the file";

    // Damage: a link past the end of the record area.
    rel_close(relation);
    FILE* file = std::fopen(path.c_str(), "r+b");
    std::fseek(file, SCHEMA_IMAGE_SIZE + LINK_LEFT, SEEK_SET);  // of record 1 in ix_album
    // Writing 9 into the lowest byte of the little-endian link makes it name record 9, past the
    // two records stored.
    std::fputc(9, file);
    std::fclose(file);
    ToolRun damaged = run_tool("check " + path);
    // Exit code 1 marks an unsound file, apart from 2 for usage errors.
    EXPECT_EQ(damaged.exit_code, 1);
    EXPECT_NE(damaged.output.find("inconsistent: index 0 (ix_album): the left link of record 1 "
                                  "names record 9"),
              std::string::npos)
        << damaged.output;
    // list refuses to walk the damaged index as well.
    EXPECT_EQ(run_tool("list " + path).exit_code, 1);
    std::remove(path.c_str());
}

// One child link of the title index cleared: the walk from the root misses
// that subtree, and list must not pass the rest off as the whole catalogue.
TEST(Tool, ListRefusesAnIndexThatDoesNotReachEveryAlbum) {
    std::string path = new_catalogue("cut_subtree");
    std::vector<AlbumRecord> albums;
    // Fourteen albums make the title tree deep enough that the root has a left subtree, which the
    // assertion below requires.
    for (int number = 0; number < 14; ++number) {
        albums.push_back(album("Album " + std::to_string(100 + number), "Artist"));
    }
    make_album_catalogue(path, albums);
    std::vector<unsigned char> bytes = file_bytes(path);
    // The header holds one 32-bit root per index, and roots are 1-based record numbers, hence root
    // - 1 below.
    std::uint32_t root = get_u32(&bytes[HDR_ROOTS + 4 * IX_ALBUM]);
    // A slot is one link block for each of the two indexes, followed by the record itself.
    std::uint32_t slot = 2 * LINK_BLOCK_SIZE + sizeof(AlbumRecord);
    // For example, with data start D, root 7 and the title index's block first, the left link sits
    // at D + 6 * slot + LINK_LEFT.
    std::size_t left_link = get_u32(&bytes[HDR_DATA_START]) + (root - 1) * slot +
                            LINK_BLOCK_SIZE * IX_ALBUM + LINK_LEFT;
    ASSERT_NE(get_u32(&bytes[left_link]), 0u);
    // Clearing the link cuts the root's left subtree off the walk while every record stays stored.
    put_u32(&bytes[left_link], 0);
    FILE* file = std::fopen(path.c_str(), "r+b");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    // The partial walk still reaches standard output; its row count is the number the error must
    // name.
    std::size_t listed = rows_of(run_tool("list " + path).output).size();
    EXPECT_LT(listed, 14u);
    ToolRun by_title = run_albumry_tool("list " + path, ToolErrors::merge);
    EXPECT_EQ(by_title.exit_code, 1) << by_title.output;
    // The error gives both counts, such as "the walk met 7 of 14 records" when the cut subtree
    // held 7.
    EXPECT_NE(by_title.output.find("the walk met " + std::to_string(listed) + " of 14 records"),
              std::string::npos)
        << by_title.output;
    EXPECT_NE(by_title.output.find("index 0 (ix_album): record " + std::to_string(root)),
              std::string::npos)
        << "the checker names the damage: " << by_title.output;
    // The artist index was not touched, so its walk still reaches all 14 records.
    ToolRun by_artist = run_tool("list --index 1 " + path);
    EXPECT_EQ(by_artist.exit_code, 0) << "the artist index is whole";
    EXPECT_EQ(rows_of(by_artist.output).size(), 14u);
    std::remove(path.c_str());
}

// Slots of no bytes: no indexes, and no fields or only a text field of size
// 0. The checker passes such a relation; list has no index to walk, and repair
// has nothing to rebuild. None of them may fail on the division by the slot
// length, and repair leaves the file as it was.
TEST(Tool, ARelationOfEmptySlotsIsCheckedListedAndRepaired) {
    const std::vector<unsigned char> empty_text = {FT_CHAR, 0, 0, 'n', 'o', 'n', 'e', '|'};
    struct Row {
        const char* what;
        std::uint16_t field_count;
        std::vector<unsigned char> descriptors;
    } rows[] = {
        {"no fields", 0, {}},
        {"one text field of size 0", 1, empty_text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Field descriptors follow the header directly, and index descriptors and the record area
        // both start where they end, so there are no indexes and the slots have no bytes.
        std::vector<unsigned char> bytes(HDR_ROOTS, 0);
        bytes.insert(bytes.end(), row.descriptors.begin(), row.descriptors.end());
        bytes[HDR_SIGNATURE] = RELATION_SIGNATURE;
        put_u32(&bytes[HDR_FIELD_DESC_START], HDR_ROOTS);
        put_u32(&bytes[HDR_INDEX_DESC_START], static_cast<std::uint32_t>(bytes.size()));
        put_u32(&bytes[HDR_DATA_START], static_cast<std::uint32_t>(bytes.size()));
        // Three records of zero bytes each: any division by the slot length would divide by 0
        // here.
        put_u32(&bytes[HDR_NUM_RECORDS], 3);
        put_u32(&bytes[HDR_NEXT_SERIAL], 1);
        put_u16(&bytes[HDR_FIELD_COUNT], row.field_count);
        // Bytes past the record area show that repair leaves the file, tail included, unchanged.
        bytes.insert(bytes.end(), {'f', 'r', 'e', 'e'});  // behind the record area, unused
        std::string path = new_catalogue("empty_slots");
        HFILE file = file_open(path.c_str(), OF_CREATE | OF_WRITE);
        file_write_at(file, 0, bytes.data(), bytes.size());
        file_close(file);

        ToolRun check = run_albumry_tool("check " + path, ToolErrors::merge);
        EXPECT_EQ(check.exit_code, 0) << check.output;
        EXPECT_NE(check.output.find("slot length: 0 bytes"), std::string::npos) << check.output;
        ToolRun list = run_albumry_tool("list " + path, ToolErrors::merge);
        // With no index 0 to walk, list treats the request as a usage error.
        EXPECT_EQ(list.exit_code, 2) << list.output;
        EXPECT_NE(list.output.find("has no index 0"), std::string::npos) << list.output;
        ToolRun repair = run_albumry_tool("repair " + path, ToolErrors::merge);
        EXPECT_EQ(repair.exit_code, 0) << repair.output;
        EXPECT_NE(repair.output.find("nothing to rebuild"), std::string::npos) << repair.output;
        // repair must write nothing, not even the header, when there is nothing to rebuild.
        EXPECT_EQ(file_bytes(path), bytes);
        std::remove(path.c_str());
    }
}

std::string random_text(std::mt19937& random, int longest) {
    // Letters of both cases, digits, blanks and a few bytes above 127.
    static const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789  \xE9\xC4\xF1";
    std::string text;
    // The length is 1 plus a value below longest, so 1 to longest characters and never empty.
    int length = 1 + static_cast<int>(random() % longest);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
}

// A catalogue made from the image takes many albums with random titles and
// artists, lists them in both orders, survives random deletes and updates of
// a fifth of them each, and passes the check after each phase: 10,000 albums,
// or ALBUMRY_TOOL_ALBUMS.
int album_count() {
    // atoi gives 0 for text that is not a number, and 0 or a negative count falls back to 10,000.
    const char* given = std::getenv("ALBUMRY_TOOL_ALBUMS");
    int count = given != nullptr ? std::atoi(given) : 0;
    return count > 0 ? count : 10000;
}

TEST(Tool, ManyAlbums) {
    const int albums = album_count();
    std::string path = new_catalogue("ten_thousand");
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr);
    // A fixed seed makes every run add, delete and update the same albums, so a failure repeats.
    std::mt19937 random(20240611);
    // The model of what the catalogue should hold; a multiset because random titles and artists
    // may repeat.
    std::multiset<std::pair<std::string, std::string>> model;  // (title, artist)

    // After each phase check must pass, and both indexes must list exactly the model's albums in
    // non-decreasing key order.
    auto check_phase = [&](const char* phase) {
        ToolRun check = run_tool("check " + path);
        EXPECT_EQ(check.exit_code, 0) << phase << ":\n" << check.output;
        for (int index : {IX_ALBUM, IX_ARTIST}) {
            ToolRun list = run_tool("list " + path + " --index " + std::to_string(index));
            ASSERT_EQ(list.exit_code, 0) << phase;
            auto rows = rows_of(list.output);
            ASSERT_EQ(rows.size(), model.size()) << phase;
            std::multiset<std::pair<std::string, std::string>> listed;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                ASSERT_EQ(rows[i].size(), 10u);
                listed.emplace(rows[i][1], rows[i][2]);
                if (i > 0) {
                    // Field 1 + index is that index's key: the title for index 0, the artist for
                    // index 1.
                    const std::string& previous = rows[i - 1][1 + index];
                    const std::string& current = rows[i][1 + index];
                    // Order is judged with the engine's compare_chars over 45 characters rather
                    // than plain byte comparison.
                    ASSERT_LE(compare_chars(previous.c_str(), current.c_str(), 45), 0)
                        << phase << ", index " << index << ": '" << previous << "' before '"
                        << current << "'";
                }
            }
            // list prints text in UTF-8; the stored titles are Latin-1.
            std::multiset<std::pair<std::string, std::string>> expected;
            for (const auto& [title, artist] : model)
                expected.emplace(as_utf8(title), as_utf8(artist));
            EXPECT_EQ(listed, expected) << phase;
        }
    };

    // Titles of up to 44 and artists of up to 20 random characters.
    for (int i = 0; i < albums; ++i) {
        AlbumRecord record = album(random_text(random, 44), random_text(random, 20));
        ASSERT_EQ(rel_add(relation, &record), 0) << rel_message;
        // The model takes the text back from the record, so it holds exactly what album() kept.
        model.emplace(record.album_title, record.artist);
    }
    ASSERT_EQ(rel_count(relation), albums);
    check_phase("after adding");

    // Each delete and update finds a random stored album by its title first.
    auto select_random = [&](AlbumRecord& found) {
        // Picks a model entry at a random position and finds a stored album with that title; with
        // repeated titles the album found may have another artist.
        auto chosen = std::next(model.begin(), static_cast<long>(random() % model.size()));
        AlbumRecord key = album(chosen->first, "");
        ASSERT_EQ(rel_select(relation, IX_ALBUM, &found, SEL_EQUAL, &key), RS_OK);
        ASSERT_EQ(std::string(found.album_title), chosen->first);
    };
    // A fifth of the albums is deleted: 2,000 of 10,000, leaving 8,000 for rel_count to report.
    for (int i = 0; i < albums / 5; ++i) {
        AlbumRecord found{};
        ASSERT_NO_FATAL_FAILURE(select_random(found));
        // The second argument is 0 or 1 at random, so both of its values are exercised.
        ASSERT_EQ(rel_delete(relation, static_cast<int>(random() % 2)), 0) << rel_message;
        // The model loses the album actually found, not the entry chosen, since titles can repeat.
        model.erase(model.find({found.album_title, found.artist}));
    }
    ASSERT_EQ(rel_count(relation), albums - albums / 5);
    check_phase("after deleting");

    for (int i = 0; i < albums / 5; ++i) {
        AlbumRecord found{};
        ASSERT_NO_FATAL_FAILURE(select_random(found));
        model.erase(model.find({found.album_title, found.artist}));
        // One update in three changes only the comment and keeps both keys; the rest replace title
        // and artist, changing both index keys.
        if (random() % 3 == 0) {
            std::strcpy(found.comments, "keys unchanged");
        } else {
            AlbumRecord renamed = album(random_text(random, 44), random_text(random, 20));
            // Copying the whole field carries album()'s zero fill too, so no characters of the old
            // text remain.
            std::memcpy(found.album_title, renamed.album_title, sizeof found.album_title);
            std::memcpy(found.artist, renamed.artist, sizeof found.artist);
        }
        ASSERT_EQ(rel_update(relation, &found), 0) << rel_message;
        // The model gets the album back under its current keys, so the count is unchanged.
        model.emplace(found.album_title, found.artist);
    }
    check_phase("after updating");
    // Closing must succeed, giving back this relation's use of the file.
    EXPECT_EQ(rel_close(relation), 0);
    std::remove(path.c_str());
}

}  // namespace
