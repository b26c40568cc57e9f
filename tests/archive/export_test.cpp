// Export Database through the menu: the archive's bytes, the order of its
// albums, what the progress dialog shows, and the failures it reports.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "appstate/catalogue_state.h"
#include "archive/archive_commands.h"
#include "archive_fixture.h"
#include "catalogue/schema_image.h"
#include "engine/format.h"
#include "platform/file/file.h"
#include "resources/menu_ids.h"
#include "resources/progress_ids.h"

namespace {

// The archive header begins with 24 bytes of text; the caller must pass at least that many bytes.
std::string header_text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.begin() + 24);
}

TEST_F(ArchiveScenario, AnEmptyCatalogueGivesAHeaderOnlyAndImportRefusesIt) {
    make_catalogue("empty.rel", 0);
    open_catalogue_named("empty");
    export_to("empty");

    const std::vector<std::uint8_t> bytes = bytes_of("empty.rla");
    // An empty catalogue still gets the full 256-byte header and no album bytes.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(header_text(bytes), "       0    3296       0");
    // The byte right after the 24 bytes of header text is zero.
    EXPECT_EQ(bytes[24], 0);
    // An export that succeeds shows no message box; if one was shown, its text goes into the
    // failure message.
    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;

    // Importing the header-only archive is refused with an exclamation box, and the catalogue
    // stays empty.
    import_from("empty");
    EXPECT_EQ(last_box().text, "Error - No Archive Data");
    EXPECT_EQ(last_box().caption, "Insert Archive");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(record_count, 0);
    EXPECT_TRUE(albums_in("empty.rel", INDEX_BY_TITLE).empty());
}

// The album written at position i should be sample_album(first_sample + step * i).
struct OrderCase {
    const char* name;
    std::int16_t index;
    int first_sample;  // the sample album written first
    int step;          // and how the samples follow it
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << row.name;
}

class ExportOrder : public ArchiveScenario, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ExportOrder, TwentySixAlbumsFollowTheChosenIndex) {
    const OrderCase order = GetParam();
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    // The index is chosen before the catalogue is opened, so the export walks that index.
    index_choice = order.index;
    open_catalogue_named("albums");
    export_to("backup");

    const std::vector<std::uint8_t> bytes = bytes_of("backup.rla");
    // 10344 bytes = the 256-byte header + 26 albums of 388 bytes each.
    EXPECT_EQ(bytes.size(), 10344u);
    EXPECT_EQ(header_text(bytes), "       0    3296      1a");
    EXPECT_EQ(bytes[24], 0);
    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;

    // The catalogue listed in the same index order, so serials can be compared position by
    // position.
    const std::vector<AlbumRecord> stored = albums_in("albums.rel", order.index);
    const std::vector<AlbumRecord> written = albums_in_archive("backup.rla");
    ASSERT_EQ(written.size(), 26u);
    for (int i = 0; i < 26; ++i) {
        const AlbumRecord expected = sample_album(order.first_sample + order.step * i);
        // By title the samples run 0 to 25; by artist, with step -1, position 0 holds sample 25
        // and position 25 holds sample 0.
        EXPECT_EQ(without_serial(written[i]), without_serial(expected)) << "album " << i + 1;
        EXPECT_EQ(written[i].seq_num, stored[i].seq_num) << "the serial goes as it stands";
    }
    EXPECT_EQ(record_count, 26) << "the catalogue is not changed";
    // check_failure gives an empty string for a catalogue that passes the checker.
    EXPECT_EQ(check_failure("albums.rel"), "");
}

INSTANTIATE_TEST_SUITE_P(Indexes, ExportOrder,
                         ::testing::Values(OrderCase{"ByTitle", INDEX_BY_TITLE, 0, 1},
                                           OrderCase{"ByArtist", INDEX_BY_ARTIST, 25, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ArchiveScenario, TheProgressDialogShowsTheArchiveAndEachAlbumAsItIsWritten) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    std::vector<std::string> numbers;
    std::vector<std::string> names;
    // Every write of the export is one to the archive: look at the dialog then.
    watch_files([&](FileCall call, std::size_t count) {
        HWND progress = headless::find_dialog("");
        if (call == FileCall::write && progress != nullptr) {
            names.push_back(item_text(progress, EXPORT_ARCHIVE_NAME));
            const std::string number = item_text(progress, EXPORT_ALBUM_NUMBER);
            // Consecutive repeats collapse, so the list holds each album number the dialog moved
            // through, in order.
            if (numbers.empty() || numbers.back() != number) numbers.push_back(number);
        }
        return static_cast<long>(count);
    });
    export_to("backup");
    stop_watching_files();

    std::vector<std::string> expected;
    for (int i = 1; i <= 26; ++i) expected.push_back(std::to_string(i));
    // The dialog must show 1 through 26 with none skipped or out of order.
    EXPECT_EQ(numbers, expected);
    ASSERT_FALSE(names.empty());
    // The archive name is shown with the default .rla extension added.
    EXPECT_EQ(names.front(), "backup.rla");
    // Once the export ends, the progress dialog is destroyed and the cursor is back to the arrow.
    EXPECT_EQ(headless::find_dialog(""), nullptr) << "the progress dialog is gone";
    EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
}

TEST_F(ArchiveScenario, ExportingOverAnArchiveReplacesAllOfIt) {
    // A 20000-byte file of 'x' already sits under the archive's name.
    scratch_.write("backup.rla", std::vector<std::uint8_t>(20000, 'x'));
    make_catalogue("albums.rel", 2);
    open_catalogue_named("albums");
    export_to("backup");
    // The result is exactly 256 + 2 × 388 = 1032 bytes, so no tail of the longer old file is left.
    EXPECT_EQ(bytes_of("backup.rla").size(), 256u + 2 * 388);
}

TEST_F(ArchiveScenario, AFullDiskStopsTheExportWithTheArchiveNamed) {
    make_catalogue("albums.rel", 3);
    open_catalogue_named("albums");
    // On Linux, /dev/full opens but fails each write with "No space left on device".
    export_to("/dev/./full");  // the dot keeps the name free of the default extension

    EXPECT_EQ(last_box().text,
              "Error - Archive Not Written\nWriting /dev/./full failed: No space left on "
              "device.\nThe archive is incomplete.");
    EXPECT_EQ(last_box().caption, "Export");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    // The failure is reported in exactly one box.
    EXPECT_EQ(headless::shown_boxes().size(), 1u);
    EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
}

TEST_F(ArchiveScenario, AWriteCutShortMidwayIsReportedAndTheOldArchiveStays) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    open_catalogue_named("albums");
    export_to("backup");
    // A first, complete export gives the archive that the failing export must leave untouched.
    const std::vector<std::uint8_t> old_archive = bytes_of("backup.rla");
    ASSERT_EQ(old_archive.size(), 256u + SAMPLE_ALBUMS * 388);
    int writes = 0;
    // The header and four albums go through; the fifth album is cut short.
    watch_files([&](FileCall call, std::size_t count) {
        // Returning 100 for a 388-byte album write simulates a short write without filling a real
        // disk.
        if (call == FileCall::write && ++writes == 6) return 100L;
        return static_cast<long>(count);
    });
    export_to("backup");
    stop_watching_files();

    EXPECT_EQ(last_box().text,
              "Error - Archive Not Written\nWriting backup.rla failed: only 100 of 388 bytes were "
              "taken.\nThe archive is incomplete.");
    EXPECT_EQ(last_box().caption, "Export");
    // The old archive must stay byte for byte as it was after the write fails partway.
    EXPECT_EQ(bytes_of("backup.rla"), old_archive) << "the last good archive is kept";
    std::vector<std::string> left;
    // The directory listing is sorted so the comparison does not depend on the order the directory
    // yields its entries.
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"albums.rel", "backup.rla"}))
        << "no scratch file left";
}

// Whether an archive already exists under the name, and the cancel message expected for that case.
struct ExportCancelCase {
    const char* name;
    bool earlier_archive;
    const char* text;
};

void PrintTo(const ExportCancelCase& row, std::ostream* out) {
    *out << row.name;
}

class ExportCancel : public ArchiveScenario,
                     public ::testing::WithParamInterface<ExportCancelCase> {};

TEST_P(ExportCancel, StopsAndKeepsTheLastGoodArchive) {
    const ExportCancelCase& c = GetParam();
    const std::vector<std::uint8_t> earlier(5000, 'x');
    if (c.earlier_archive) scratch_.write("backup.rla", earlier);
    // 200 albums keep the export running long enough for Cancel to arrive partway through.
    make_catalogue("albums.rel", 200);
    open_catalogue_named("albums");

    // The first queued step answers the archive-name dialog with "backup" and OK; the second, with
    // the progress dialog up, reads the album number and clicks Cancel.
    headless::then([] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, ARCHIVE_NAME_BOX, "backup");
        headless::click(dialog, IDOK);
    });
    std::string number_shown;
    headless::then([&] {
        HWND progress = headless::find_dialog("");
        ASSERT_NE(progress, nullptr);
        number_shown = item_text(progress, EXPORT_ALBUM_NUMBER);
        headless::click(progress, EXPORT_CANCEL);
    });
    headless::choose_menu_item(main_, CMD_EXPORT);

    // The cancel click is seen once 64 albums are shown, so changing how often the export checks
    // input changes this number.
    EXPECT_EQ(number_shown, "64") << "the first time the export takes the user's input";
    EXPECT_EQ(last_box().text, c.text);
    EXPECT_EQ(last_box().caption, "Export");
    // A cancel is reported as information, not as an error.
    EXPECT_EQ(last_box().style, MB_ICONINFORMATION);
    EXPECT_EQ(headless::shown_boxes().size(), 1u);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // With an earlier archive it stays byte for byte as it was; without one, no archive file is
    // created.
    if (c.earlier_archive) {
        EXPECT_EQ(bytes_of("backup.rla"), earlier);
        EXPECT_EQ(left, (std::vector<std::string>{"albums.rel", "backup.rla"}));
    } else {
        EXPECT_EQ(left, (std::vector<std::string>{"albums.rel"})) << "no archive, no scratch file";
    }
    // The main window is enabled again after the export ends, and the catalogue still holds all
    // 200 albums.
    EXPECT_TRUE(is_window_enabled(main_));
    EXPECT_EQ(record_count, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ExportCancel,
    ::testing::Values(
        ExportCancelCase{"OverAnEarlierArchive", true,
                         "Export Cancelled\nbackup.rla keeps the archive it held before."},
        ExportCancelCase{"WithoutOne", false,
                         "Export Cancelled\nNo archive was written to backup.rla."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ArchiveScenario, AnIndexThatLeadsBackToAnEarlierAlbumStopsTheExport) {
    make_catalogue("albums.rel", 3);
    {  // the root of the artist index names itself as its right child
        // The block scope closes the stream, so its write reaches the file before the catalogue is
        // opened.
        std::fstream file(scratch_.path() / "albums.rel",
                          std::ios::in | std::ios::out | std::ios::binary);
        std::uint32_t root = 0;
        // Reads the artist index's root, a 4-byte record number, from the header's table of roots.
        file.seekg(HDR_ROOTS + 4 * INDEX_BY_ARTIST);
        file.read(reinterpret_cast<char*>(&root), 4);
        // Record numbers start at 1: record r starts at SCHEMA_IMAGE_SIZE + (r - 1) × (two link
        // blocks + one AlbumRecord), and inside it the artist link block lies at INDEX_BY_ARTIST ×
        // LINK_BLOCK_SIZE, with the right link at LINK_RIGHT.
        file.seekp(SCHEMA_IMAGE_SIZE + (root - 1) * (2 * LINK_BLOCK_SIZE + sizeof(AlbumRecord)) +
                   INDEX_BY_ARTIST * LINK_BLOCK_SIZE + LINK_RIGHT);
        file.write(reinterpret_cast<const char*>(&root), 4);
    }
    open_catalogue_named("albums");
    export_to("backup");
    // The export must notice the loop and report it instead of walking it forever.
    EXPECT_NE(last_box().text.find("the index leads back to an earlier album"), std::string::npos)
        << last_box().text;
    EXPECT_EQ(last_box().caption, "Export");
}

TEST_F(ArchiveScenario, NoNameOfTheOpenCatalogueBecomesTheArchive) {
    make_catalogue("albums.rel", 3);
    std::filesystem::create_directory(scratch_.path() / "sub");
    // link.rla is a symlink to albums.rel, so typing "link" reaches the catalogue once the default
    // extension is added.
    std::filesystem::create_symlink("albums.rel", scratch_.path() / "link.rla");
    open_catalogue_named("albums");
    const std::vector<std::uint8_t> catalogue = bytes_of("albums.rel");

    struct Case {
        std::string typed;
        std::string named;  // with the default extension, when it has none
    };
    const std::string absolute = (scratch_.path() / "albums.rel").string();
    // Each typed name reaches the open catalogue in its own way: the same name, a path through
    // "..", an absolute path, and a symlink.
    const Case cases[] = {
        {"albums.rel", "albums.rel"},
        {"sub/../albums.rel", "sub/../albums.rel"},
        {absolute, absolute},
        {"link", "link.rla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        headless::clear_shown_boxes();
        headless::then([&c] {
            HWND dialog = headless::active_window();
            headless::type_text(dialog, ARCHIVE_NAME_BOX, c.typed);
            headless::click(dialog, IDOK);
        });
        // Refused: the dialog stays open, and the user cancels it.
        headless::then([] { headless::click(headless::active_window(), IDCANCEL); });
        headless::choose_menu_item(main_, CMD_EXPORT);

        // Each refused attempt shows exactly one box.
        ASSERT_EQ(headless::shown_boxes().size(), 1u);
        EXPECT_EQ(last_box().text, "Error - Archive Is the Database\n" + c.named +
                                       " is the open database.\nChoose another name.");
        EXPECT_EQ(last_box().caption, "Export");
        EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
        // A refused name leaves the catalogue file unchanged.
        EXPECT_EQ(bytes_of("albums.rel"), catalogue);
    }
    // On Linux a name that differs only in case is another file.
    headless::clear_shown_boxes();
    export_to("ALBUMS.REL");
    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;
    // The export goes through and puts all 3 albums in the new file.
    EXPECT_EQ(albums_in_archive("ALBUMS.REL").size(), 3u);
    EXPECT_EQ(bytes_of("albums.rel"), catalogue);
    EXPECT_EQ(record_count, 3);
}

TEST_F(ArchiveScenario, MoreAlbumsThanAnArchiveHoldsAreRefusedBeforeTheFileIsTouched) {
    make_catalogue("albums.rel", 0);
    open_catalogue_named("albums");
    scratch_.write("old.rla", {'k', 'e', 'e', 'p'});
    // The engine reads the count from the file each time: claim 32768 albums.
    auto set_num_records = [&](std::uint8_t high) {
        std::fstream file(scratch_.path() / "albums.rel",
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(HDR_NUM_RECORDS + 1);
        file.put(static_cast<char>(high));
    };
    set_num_records(0x80);
    headless::choose_menu_item(main_, CMD_EXPORT);
    // Puts the count back to zero so the real, empty catalogue is what stays on disk.
    set_num_records(0x00);

    EXPECT_EQ(last_box().text,
              "Error - Too Many Albums\n32768 albums; an archive holds at most 32767.");
    EXPECT_EQ(last_box().caption, "Export");
    // The refusal comes before any archive file is opened or written, so old.rla keeps its four
    // bytes.
    EXPECT_EQ(bytes_of("old.rla"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(ArchiveScenario, CancellingTheArchiveDialogDoesNothing) {
    make_catalogue("albums.rel", 1);
    open_catalogue_named("albums");
    // Each command's archive-name dialog is cancelled.
    for (int command : {CMD_EXPORT, CMD_IMPORT}) {
        headless::then([] { headless::click(headless::active_window(), IDCANCEL); });
        headless::choose_menu_item(main_, command);
    }
    // Cancelling shows no box, leaves the catalogue unchanged and leaves the cursor as the arrow.
    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;
    EXPECT_EQ(record_count, 1);
    EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
}

TEST_F(ArchiveScenario, AnArchiveTheSystemRefusesIsNamedWithTheReason) {
    make_catalogue("albums.rel", 1);
    open_catalogue_named("albums");
    // "missing" gets the default extension and names a file that does not exist; the box gives the
    // system's reason.
    import_from("missing");
    ASSERT_FALSE(headless::shown_boxes().empty());
    EXPECT_EQ(last_box().text, "Cannot open file missing.rla\nNo such file or directory.");
    EXPECT_EQ(last_box().caption, "Import");
    EXPECT_EQ(record_count, 1);
}

TEST_F(ArchiveScenario, WithoutAnOpenCatalogueBothCommandsSaySo) {
    struct Case {
        void (*command)(HWND);
        const char* text;
        const char* caption;
    };
    for (const Case& c : {Case{archive_export, "Export Record Database Not Open", "Export"},
                          Case{archive_import, "Import Record Database Not Open", "Import"}}) {
        headless::clear_shown_boxes();
        // Called directly rather than through the menu, and no catalogue has been opened in this
        // test.
        c.command(main_);
        ASSERT_EQ(headless::shown_boxes().size(), 1u);
        EXPECT_EQ(last_box().text, c.text);
        EXPECT_EQ(last_box().caption, c.caption);
        EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    }
}

}  // namespace
