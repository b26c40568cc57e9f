// Import Database through the menu: a round trip through an archive, the
// question before adding to a catalogue that has albums, the header checks,
// and archives that end too soon.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "archive_fixture.h"
#include "engine/relation.h"
#include "platform/file/file.h"
#include "resources/menu_ids.h"
#include "resources/progress_ids.h"

namespace {

// An archive header whose 24 characters are `text` (cut or blank-padded).
std::vector<std::uint8_t> header_block(std::string text) {
    // The header is 256 bytes, of which only the first 24 carry text and the rest stay zero.
    // Resizing first cuts a longer text and pads a shorter one with blanks, so the memcpy always
    // copies exactly 24 bytes.
    text.resize(24, ' ');
    std::vector<std::uint8_t> bytes(256, 0);
    std::memcpy(bytes.data(), text.data(), 24);
    return bytes;
}

// The catalogue is exported, closed, and imported into a new empty file opened by title. The two
// should then differ only in the serial numbers the import gives out.
TEST_F(ArchiveScenario, ExportThenImportIntoAnEmptyCatalogueReproducesEveryAlbum) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);  // Close Database
    make_catalogue("copy.rel", 0);
    // index_choice is set before opening, so the copy opens in title order, which is the order
    // record_position and current_album are checked against.
    index_choice = INDEX_BY_TITLE;
    open_catalogue_named("copy");
    import_from("backup");

    // With no albums in the target there is nothing to warn about, so no box may be shown; the
    // streamed text names the box if one was.
    EXPECT_TRUE(headless::shown_boxes().empty())
        << "no question for an empty catalogue: " << last_box().text;
    // 26 is the SAMPLE_ALBUMS count that was exported. After the import the dialog stands on the
    // first album by title.
    EXPECT_EQ(record_count, 26);
    EXPECT_EQ(record_position, 1);
    EXPECT_STREQ(current_album.album_title, "Album A") << "the first album by title";

    const std::vector<AlbumRecord> original = albums_in("albums.rel", INDEX_BY_TITLE);
    const std::vector<AlbumRecord> copy = albums_in("copy.rel", INDEX_BY_TITLE);
    ASSERT_EQ(copy.size(), 26u);
    // Both lists are read in title order, so album i of the copy lines up with album i of the
    // original. Serials are left out because the import numbers albums afresh.
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(without_serial(copy[i]), without_serial(original[i])) << "album " << i + 1;
    }
    // The archive was written by artist, so the copy's serials follow artist order.
    const std::vector<AlbumRecord> by_artist = albums_in("copy.rel", INDEX_BY_ARTIST);
    // Serials run 1, 2, 3 and so on in artist order. This shows that albums are numbered in the
    // order they are read from the archive.
    for (std::size_t i = 0; i < by_artist.size(); ++i) {
        EXPECT_EQ(by_artist[i].seq_num, i + 1) << "new serials, in archive order";
    }
    // An empty string from check_failure means the file passed the check.
    EXPECT_EQ(check_failure("copy.rel"), "");
}

// One answer to the not-empty warning, and the number of albums the catalogue must then hold.
struct AnswerCase {
    const char* name;
    int answer;
    int albums_after;  // 3 to begin with
};

void PrintTo(const AnswerCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportIntoNonEmpty : public ArchiveScenario,
                           public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ImportIntoNonEmpty, AsksFirstAndAddsOnlyOnYes) {
    const AnswerCase answer = GetParam();
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("three.rel", 3);
    open_catalogue_named("three");
    // The answer is queued before the import, so the warning box takes it as soon as it is shown.
    headless::answer_next_box(answer.answer);
    import_from("backup");

    ASSERT_EQ(headless::shown_boxes().size(), 1u);
    EXPECT_EQ(last_box().text,
              "Warning - Target Database Not Empty.\n   Duplicates may be introduced!\n\n     Do "
              "you wish to proceed?");
    EXPECT_EQ(last_box().caption, "Insert Archive");
    // 0x34 is the Win32 MB_ICONEXCLAMATION (0x30) combined with MB_YESNO (0x04).
    EXPECT_EQ(last_box().style, 0x34u);
    // No leaves the 3 albums, and Yes adds all 26 for 29. Both the shown count and the stored
    // albums are checked, so neither can drift from the other.
    EXPECT_EQ(record_count, answer.albums_after);
    EXPECT_EQ(albums_in("three.rel", INDEX_BY_TITLE).size(),
              static_cast<std::size_t>(answer.albums_after));
    EXPECT_EQ(check_failure("three.rel"), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportIntoNonEmpty,
                         ::testing::Values(AnswerCase{"No", IDNO, 3}, AnswerCase{"Yes", IDYES, 29}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ArchiveScenario, ImportingTwiceDoublesEveryAlbumWithItsOwnSerial) {
    make_catalogue("albums.rel", 4);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", 0);
    open_catalogue_named("copy");
    import_from("backup");
    import_from("backup");  // answered Yes by default

    const std::vector<AlbumRecord> copy = albums_in("copy.rel", INDEX_BY_TITLE);
    ASSERT_EQ(copy.size(), 8u);
    EXPECT_EQ(record_count, 8);
    // Title order puts each album next to its duplicate. Each pair (0,1), (2,3) and so on must
    // therefore match field for field yet carry different serials.
    for (std::size_t i = 0; i < copy.size(); i += 2) {
        EXPECT_EQ(without_serial(copy[i]), without_serial(copy[i + 1]));
        EXPECT_NE(copy[i].seq_num, copy[i + 1].seq_num);
    }
    EXPECT_EQ(check_failure("copy.rel"), "");
}

struct RefusedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* text;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedArchive : public ArchiveScenario, public ::testing::WithParamInterface<RefusedCase> {};

// Each case writes its bytes straight to bad.rla and imports it into a two-album catalogue. The
// refusal must come before the not-empty question and leave both albums as they were.
TEST_P(RefusedArchive, AddsNothingAndSaysWhy) {
    make_catalogue("albums.rel", 2);
    open_catalogue_named("albums");
    scratch_.write("bad.rla", GetParam().bytes);
    import_from("bad");

    ASSERT_EQ(headless::shown_boxes().size(), 1u) << "refused before the question";
    EXPECT_EQ(last_box().text, GetParam().text);
    EXPECT_EQ(last_box().caption, "Insert Archive");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(record_count, 2);
    EXPECT_EQ(albums_in("albums.rel", INDEX_BY_TITLE).size(), 2u);
}

// Appends 388-byte album records filled with 'a'. These cases look only at the file's length,
// never at the album contents.
std::vector<std::uint8_t> with_albums(std::vector<std::uint8_t> bytes, std::size_t albums) {
    bytes.resize(bytes.size() + albums * 388, 'a');
    return bytes;
}

// The header's 24 characters are three blank-padded 8-character fields: the second is the magic
// and the third the album count. The expected texts show both are read as hexadecimal. 3296 is the
// expected 12950, 3297 gives 12951, and 8000 gives 32768, one past the limit. Text that is not a
// number reads as 0, and so does an empty file.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedArchive,
    ::testing::Values(
        RefusedCase{"WrongMagic", with_albums(header_block("       0    3297       1"), 1),
                    "Error - Invalid Archive\nMagic is 12950 - Got 12951"},
        RefusedCase{"MagicNotANumber", with_albums(header_block("       0    zzzz       1"), 1),
                    "Error - Invalid Archive\nMagic is 12950 - Got 0"},
        RefusedCase{"EmptyFile", {}, "Error - Invalid Archive\nMagic is 12950 - Got 0"},
        RefusedCase{"NoCount", header_block("       0    3296"), "Error - No Archive Data"},
        RefusedCase{"CountZero", header_block("       0    3296       0"),
                    "Error - No Archive Data"},
        RefusedCase{"CountBeyondTheLimit", with_albums(header_block("       0    3296    8000"), 1),
                    "Error - Too Many Albums\n32768 albums; an archive holds at most 32767."},
        RefusedCase{"HeaderCutShort",
                    {' ', ' ', '0', ' ', '3', '2', '9', '6', ' ', '2'},
                    "Error - Archive Incomplete\nbad.rla holds 10 bytes; its 2 albums need "
                    "1032.\nNothing was added."},
        RefusedCase{"LastAlbumCutShort",
                    [] {
                        // Two albums need 256 + 2 * 388 = 1032 bytes. Dropping the last byte
                        // leaves 1031, and the whole import is refused even though the first album
                        // is complete.
                        auto bytes = with_albums(header_block("       0    3296       2"), 2);
                        bytes.pop_back();
                        return bytes;
                    }(),
                    "Error - Archive Incomplete\nbad.rla holds 1031 bytes; its 2 albums need "
                    "1032.\nNothing was added."}),
    [](const auto& row) { return std::string(row.param.name); });

// A short archive is refused by its size before any album is read, so here the file is cut only
// once that read has begun. This reaches the failed-read path.
TEST_F(ArchiveScenario, AnArchiveThatShrinksWhileItIsReadAddsNothing) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", 0);
    open_catalogue_named("copy");
    const std::vector<std::uint8_t> before = bytes_of("copy.rel");
    // Just as the albums are read, another program cuts the archive after album 9.
    bool cut = false;
    watch_files([&](FileCall call, std::size_t count) {
        // The hook acts on the one read of all 26 albums (26 * 388 bytes), and cut keeps it from
        // acting twice. The new length, 256 + 9 * 388 + 50 = 3798, keeps nine whole albums and 50
        // bytes of the tenth, which is why album 10 is named.
        if (!cut && call == FileCall::read && count == SAMPLE_ALBUMS * 388) {
            std::filesystem::resize_file(scratch_.path() / "backup.rla", 256 + 9 * 388 + 50);
            cut = true;
        }
        return static_cast<long>(count);
    });
    import_from("backup");
    stop_watching_files();

    ASSERT_TRUE(cut);
    EXPECT_EQ(last_box().text,
              "Error - Archive Read Failed\nAlbum 10 of backup.rla could not be read.\nNothing "
              "was added.");
    EXPECT_EQ(last_box().caption, "Insert Archive");
    EXPECT_EQ(record_count, 0);
    // Equal raw bytes show that the failed read left no partial albums or index entries behind.
    EXPECT_EQ(bytes_of("copy.rel"), before) << "the catalogue as it was, byte for byte";
}

TEST_F(ArchiveScenario, ATemporaryLockLeftBehindRefusesTheWholeImportWithItsText) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", 2);
    // Byte 1 of the catalogue file holds lock bits. Only LK_TEMP is flipped, and the byte's other
    // bits are kept as read.
    auto set_temp_lock = [&](bool held) {
        std::fstream file(scratch_.path() / "copy.rel",
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(1);
        const int lock_byte = file.get();
        file.seekp(1);
        file.put(static_cast<char>(held ? lock_byte | LK_TEMP : lock_byte & ~LK_TEMP));
    };
    // Once every album is read and the dialog says the indexes are being
    // built, the temporary lock is set as a program that ended holding it
    // leaves it: at the engine's next call on the catalogue, opened through
    // the watching access.
    bool locked = false;
    // The test runs on every file call, so the lock is set at the first call after the progress
    // label reads "Building Indexes". That is after every album is read; locked keeps it from
    // being set twice.
    watch_files([&](FileCall, std::size_t count) {
        HWND progress = headless::find_dialog("");
        if (!locked && progress != nullptr &&
            item_text(progress, IMPORT_NUMBER_LABEL) == "Building Indexes") {
            set_temp_lock(true);
            locked = true;
        }
        return static_cast<long>(count);
    });
    open_catalogue_named("copy");
    const std::vector<std::uint8_t> before = bytes_of("copy.rel");
    import_from("backup");
    stop_watching_files();
    // Clearing the bit returns that byte to what it was in before. The byte comparison below then
    // tests only what the import itself wrote.
    set_temp_lock(false);

    ASSERT_TRUE(locked);
    EXPECT_EQ(last_box().text, rel_status_text(RS_TEMP_ABANDONED));
    EXPECT_EQ(last_box().caption, "Insert Archive");
    EXPECT_EQ(record_count, 2) << "no album added";
    EXPECT_EQ(bytes_of("copy.rel"), before) << "the catalogue as it was, byte for byte";
}

struct CancelCase {
    const char* name;
    int albums_in_archive;
    int albums_before;
    void (*act)(HWND progress);
    const char* number_shown;  // when the transfer first takes the user's input
    bool cancels;
};

void PrintTo(const CancelCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportCancel : public ArchiveScenario, public ::testing::WithParamInterface<CancelCase> {};

// An archive of c.albums_in_archive albums is imported through the menu into a copy holding
// c.albums_before albums. Meanwhile a queued step acts on the progress dialog.
TEST_P(ImportCancel, StopsBeforeTheCatalogueChangesAndSaysSo) {
    const CancelCase& c = GetParam();
    make_catalogue("albums.rel", c.albums_in_archive);
    open_catalogue_named("albums");
    export_to("backup");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", c.albums_before);
    open_catalogue_named("copy");
    const std::vector<std::uint8_t> before = bytes_of("copy.rel");

    // These steps are queued before the menu choice, because that call returns only once the
    // import has ended. The first names the archive and confirms; the second acts on the progress
    // dialog.
    headless::then([] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, ARCHIVE_NAME_BOX, "backup");
        headless::click(dialog, IDOK);
    });
    std::string number_shown;
    bool main_enabled = true;
    headless::then([&] {
        // The album number and the main window's state are read before acting, since both change
        // once the import ends.
        HWND progress = headless::find_dialog("");
        ASSERT_NE(progress, nullptr);
        number_shown = item_text(progress, IMPORT_ALBUM_NUMBER);
        main_enabled = is_window_enabled(main_);
        c.act(progress);
    });
    headless::choose_menu_item(main_, CMD_IMPORT);  // a filled catalogue: Yes

    EXPECT_EQ(number_shown, c.number_shown);
    EXPECT_FALSE(main_enabled) << "nothing else touches the catalogue meanwhile";
    EXPECT_TRUE(is_window_enabled(main_));
    EXPECT_EQ(headless::find_dialog(""), nullptr) << "the progress dialog is gone";
    if (c.cancels) {
        EXPECT_EQ(last_box().text, "Import Cancelled\nNothing was added to the catalogue.");
        EXPECT_EQ(last_box().caption, "Insert Archive");
        EXPECT_EQ(last_box().style, MB_ICONINFORMATION);
        EXPECT_EQ(record_count, c.albums_before);
        EXPECT_EQ(bytes_of("copy.rel"), before) << "the catalogue as it was, byte for byte";
    } else {
        EXPECT_EQ(record_count, c.albums_before + c.albums_in_archive);
        EXPECT_EQ(albums_in("copy.rel", INDEX_BY_TITLE).size(),
                  static_cast<std::size_t>(record_count));
        EXPECT_EQ(check_failure("copy.rel"), "");
    }
}

// Escape cancels as the Cancel button does, but Enter does not. With 200 albums the dialog first
// takes input showing 64; with 26 it does so only after all 26 are read.
INSTANTIATE_TEST_SUITE_P(
    UserActions, ImportCancel,
    ::testing::Values(
        CancelCase{"CancelButtonOnceEveryAlbumIsRead", SAMPLE_ALBUMS, 0,
                   [](HWND progress) { headless::click(progress, IMPORT_CANCEL); }, "26", true},
        CancelCase{"EscapeAfterTheFirstStrideIntoAFilledCatalogue", 200, 3,
                   [](HWND progress) { headless::press_key(progress, VK_ESCAPE); }, "64", true},
        CancelCase{"EnterIsNoCancel", SAMPLE_ALBUMS, 0,
                   [](HWND progress) { headless::press_key(progress, VK_RETURN); }, "26", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
