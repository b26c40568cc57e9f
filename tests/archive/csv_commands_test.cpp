// Export to CSV and Import from CSV through the menu: the file they write,
// the round trip into an empty catalogue, broken files refused with their
// line and reason while nothing is added, the question before adding to a
// catalogue that has albums, and Cancel.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/text_encoding.h"
#include "resources/menu_ids.h"
#include "resources/progress_ids.h"
#include "tests/support/catalogue_file.h"

namespace {

template <std::size_t N>
std::string shown(const char (&field)[N]) {
    // Turns a stored field into UTF-8 with as_utf8, so the same text held in Latin-1 or in UTF-8
    // compares equal.
    return as_utf8(field_text(field));
}

// An album as the user sees it: its texts read as the program reads them,
// its numbers and codes; not its serial.
std::string shown_fields(const AlbumRecord& album) {
    // Joined with '|' so a mismatch prints the whole album on one line.
    return shown(album.album_title) + "|" + shown(album.artist) + "|" + shown(album.record_ref) +
           "|" + shown(album.label) + "|" + shown(album.comments) + "|" +
           std::to_string(album.release_date) + "|" + std::to_string(album.num_tracks) + "|" +
           std::to_string(album.record_media) + "|" + std::to_string(album.style);
}

// bytes and text_of convert between strings and the byte vectors the scratch directory writes and
// reads.
std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Albums whose texts hold what CSV must quote or carry: commas, quotes, line
// breaks, accents in UTF-8 and in Latin-1.
std::vector<AlbumRecord> awkward_albums() {
    // The first album needs quoting in every text field but the artist; the second holds Latin-1
    // in title, artist and comments and zeros in its date, tracks and style.
    AlbumRecord live{};
    set_text(live.album_title, "Blue, \"Live\" at the Caf\xC3\xA9");
    set_text(live.artist, "Sigur R\xC3\xB3s");
    set_text(live.record_ref, "SR-1, side A");
    set_text(live.label, "\"Indie\"");
    set_text(live.comments,
             "First line, with a comma\r\n\"Quoted\" second line\r\n\r\nafter a gap");
    live.release_date = 1999;
    live.num_tracks = 9;
    live.record_media = 6;
    live.style = 2;
    AlbumRecord old{};
    set_text(old.album_title, "Homog\xE9nic");  // Latin-1, as older catalogues hold text
    set_text(old.artist, "Bj\xF6rk");
    set_text(old.comments, "\xAB J\xF3ga \xBB");
    old.record_media = 4;  // no name: written as its code
    return {live, old};
}

class CsvCommands : public ArchiveScenario {
  protected:
    void make_catalogue_of(const std::string& name, std::vector<AlbumRecord> albums) const {
        // Unlike make_catalogue, this stores exactly the given albums in the given order.
        make_album_catalogue((scratch_.path() / name).string(), albums);
    }
};

TEST_F(CsvCommands, ExportWritesAHeaderAndOneQuotedRowPerAlbum) {
    make_catalogue_of("albums.rel", awkward_albums());
    // IX_ALBUM orders the export by title, so "Blue..." is written before "Homog...".
    index_choice = IX_ALBUM;
    open_catalogue_named("albums");
    export_csv_to("albums");  // the CSV File dialog adds .csv

    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;
    // Fields holding commas, quotes or line breaks are quoted with their quotes doubled, Latin-1
    // texts come out as UTF-8, medium 6 and style 2 are named "CD" and "Pop", medium 4 is written
    // as its code and style 0 as an empty field, and each row ends in CRLF.
    EXPECT_EQ(text_of(bytes_of("albums.csv")),
              "title,artist,reference,label,comments,date,tracks,medium,style\r\n"
              "\"Blue, \"\"Live\"\" at the Caf\xC3\xA9\",Sigur R\xC3\xB3s,\"SR-1, side A\","
              "\"\"\"Indie\"\"\",\"First line, with a comma\r\n\"\"Quoted\"\" second line\r\n"
              "\r\nafter a gap\",1999,9,CD,Pop\r\n"
              "Homog\xC3\xA9nic,Bj\xC3\xB6rk,,,\xC2\xAB J\xC3\xB3ga \xC2\xBB,0,0,4,\r\n");
    EXPECT_EQ(record_count, 2) << "the catalogue is not changed";
}

TEST_F(CsvCommands, ExportThenImportIntoAnEmptyCatalogueGivesTheSameAlbums) {
    std::vector<AlbumRecord> albums = awkward_albums();
    // Two awkward albums plus the 26 samples make the 28 albums counted after the import.
    for (int i = 0; i < SAMPLE_ALBUMS; ++i) albums.push_back(sample_album(i));  // every code
    make_catalogue_of("albums.rel", albums);
    open_catalogue_named("albums");
    export_csv_to("albums.csv");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", 0);
    open_catalogue_named("copy");
    import_csv_from("albums.csv");

    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;
    EXPECT_EQ(record_count, 28);
    EXPECT_EQ(record_position, 1);
    // Both indexes of the copy list the same albums in the same order as the original, compared as
    // the user sees them, so Latin-1 that came back in UTF-8 still matches.
    for (int index : {IX_ALBUM, IX_ARTIST}) {
        const std::vector<AlbumRecord> original = albums_in("albums.rel", index);
        const std::vector<AlbumRecord> copy = albums_in("copy.rel", index);
        ASSERT_EQ(copy.size(), original.size());
        for (std::size_t i = 0; i < copy.size(); ++i) {
            EXPECT_EQ(shown_fields(copy[i]), shown_fields(original[i])) << "album " << i + 1;
        }
    }
    // Exported by artist, so the new serials follow the artists.
    const std::vector<AlbumRecord> by_artist = albums_in("copy.rel", IX_ARTIST);
    // The serials run 1 to 28 in import order, which is the artist order of the exported file.
    for (std::size_t i = 0; i < by_artist.size(); ++i) EXPECT_EQ(by_artist[i].seq_num, i + 1);
    EXPECT_EQ(check_failure("copy.rel"), "");
}

struct BrokenFile {
    const char* name;
    std::string text;
    const char* where_and_why;  // what the message says between its heading and its end
};

// gtest prints a failing parameter through PrintTo, so the case's name appears instead of the
// struct's bytes.
void PrintTo(const BrokenFile& row, std::ostream* out) {
    *out << row.name;
}

class BrokenCsv : public CsvCommands, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenCsv, AddsNothingAndNamesTheLineAndTheReason) {
    make_catalogue("albums.rel", 2);
    open_catalogue_named("albums");
    // The catalogue's bytes are taken after it is opened, so any write during the refused import
    // shows up as a difference.
    const std::vector<std::uint8_t> before = bytes_of("albums.rel");
    scratch_.write("bad.csv", bytes(GetParam().text));
    import_csv_from("bad");

    // The catalogue already holds two albums, yet only the refusal box shows: the file is checked
    // before the question about a non-empty catalogue would be asked.
    ASSERT_EQ(headless::shown_boxes().size(), 1u) << "refused before the question";
    EXPECT_EQ(last_box().text, std::string("Error - CSV File Refused\nbad.csv, line ") +
                                   GetParam().where_and_why + ".\nNothing was added.");
    EXPECT_EQ(last_box().caption, "Import CSV");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(record_count, 2);
    EXPECT_EQ(bytes_of("albums.rel"), before) << "the catalogue as it was, byte for byte";
}

const std::string HEADER = "title,artist,reference,label,comments,date,tracks,medium,style\r\n";
const std::string GOOD_ROW = "Good,Row,,,,1970,10,LP,Rock\r\n";
// A row whose comments run over three lines: the next row starts three lines on.
const std::string TALL_ROW = "Tall,Row,,,\"one\r\ntwo\nthree\",,,,\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCsv,
    ::testing::Values(
        BrokenFile{"QuoteNeverClosed", HEADER + GOOD_ROW + "\"Open,Row,,,,,,,\r\n",
                   "3: a quoted field is not closed"},
        BrokenFile{"QuoteInsideAField", HEADER + TALL_ROW + "Ab\"c,Row,,,,,,,\r\n",
                   "5: a quote in a field that does not start with one"},
        BrokenFile{"TextAfterTheClosingQuote", HEADER + "\"A\"b,Row,,,,,,,\r\n",
                   "2: text after the closing quote of a field"},
        BrokenFile{"UnknownStyle", HEADER + TALL_ROW + "Punk,Row,,,,,,,Punk\r\n",
                   "5, style: \"Punk\" is not a style"},
        BrokenFile{"UnknownMedium", HEADER + "A,B,,,,,,8-track,\r\n",
                   "2, medium: \"8-track\" is not a medium"},
        BrokenFile{"DateOutOfRange", HEADER + GOOD_ROW + "A,B,,,,70000,,,\r\n",
                   "3, date: 70000 is out of range (0 to 65535)"},
        BrokenFile{"TracksNotANumber", HEADER + "A,B,,,,,ten,,\r\n",
                   "2, tracks: \"ten\" is not a number"},
        BrokenFile{"TitleTooLong", HEADER + std::string(45, 'x') + ",B,,,,,,,\r\n",
                   "2, title: too long (45 characters; the field holds 44)"},
        BrokenFile{
            "LabelTooLongInBytes",
            HEADER + "A,B,,\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC,,,,,\r\n",
            "2, label: too long (its 5 characters take 15 bytes; the field holds 14)"},
        BrokenFile{"NotUtf8", HEADER + GOOD_ROW + "A,Bj\xF6rk,,,,,,,\r\n",
                   "3, artist: not UTF-8 text"},
        BrokenFile{"TooFewFields", HEADER + "A,B,,,,,,\r\n", "2: 8 fields where a row has 9"},
        BrokenFile{"TooManyFields", HEADER + GOOD_ROW + "A,B,,,,,,,,\r\n",
                   "3: 10 fields where a row has 9"},
        BrokenFile{"NoHeader", GOOD_ROW,
                   "1: the first row must name the columns "
                   "title,artist,reference,label,comments,date,tracks,medium,style"},
        BrokenFile{"HeaderAfterBlankLines", "\r\n\r\ntitle,artist\r\n",
                   "3: the first row must name the columns "
                   "title,artist,reference,label,comments,date,tracks,medium,style"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CsvCommands, AFileWithoutAlbumsIsRefused) {
    make_catalogue("albums.rel", 1);
    open_catalogue_named("albums");
    // Three files with no album rows, an empty one, the header alone, and a byte-order mark with
    // the header and an empty line, each get the same refusal while the catalogue keeps its one
    // album.
    for (const std::string& text : {std::string(), HEADER, "\xEF\xBB\xBF" + HEADER + "\r\n"}) {
        SCOPED_TRACE(text);
        headless::clear_shown_boxes();
        scratch_.write("none.csv", bytes(text));
        import_csv_from("none");
        ASSERT_EQ(headless::shown_boxes().size(), 1u);
        EXPECT_EQ(last_box().text, "Error - No CSV Data\nnone.csv holds no albums.");
        EXPECT_EQ(record_count, 1);
    }
}

TEST_F(CsvCommands, ANonEmptyCatalogueIsAskedAboutAfterTheFileIsChecked) {
    make_catalogue("three.rel", 3);
    open_catalogue_named("three");
    scratch_.write("two.csv", bytes(HEADER + GOOD_ROW + TALL_ROW));
    // IDNO comes first, so the refusal leaves three albums, and IDYES then adds both rows of the
    // file, giving five.
    for (const int answer : {IDNO, IDYES}) {
        headless::clear_shown_boxes();
        headless::answer_next_box(answer);
        import_csv_from("two");

        ASSERT_EQ(headless::shown_boxes().size(), 1u);
        EXPECT_EQ(last_box().text,
                  "Warning - Target Database Not Empty.\n   Duplicates may be introduced!\n\n     "
                  "Do you wish to proceed?");
        EXPECT_EQ(last_box().caption, "Import CSV");
        EXPECT_EQ(record_count, answer == IDYES ? 5 : 3);
    }
    EXPECT_EQ(albums_in("three.rel", IX_ALBUM).size(), 5u);
    EXPECT_EQ(check_failure("three.rel"), "");
}

TEST_F(CsvCommands, CancelStopsTheImportBeforeAnythingIsAddedAndTheExportKeepsTheOldFile) {
    // The CSV file exported here is the one imported and later written over, and the bytes kept of
    // both show that neither Cancel changes them.
    make_catalogue("albums.rel", 200);
    open_catalogue_named("albums");
    export_csv_to("all");
    const std::vector<std::uint8_t> catalogue = bytes_of("albums.rel");
    const std::vector<std::uint8_t> csv = bytes_of("all.csv");

    // Queues the step for the progress dialog, found by an empty name, which records the file name
    // it shows and clicks its Cancel; name_shown refers to the test's local, which outlives the
    // step.
    auto cancel_in_progress = [](std::string& name_shown) {
        headless::then([&name_shown] {
            HWND progress = headless::find_dialog("");
            ASSERT_NE(progress, nullptr);
            name_shown = item_text(progress, IMPORT_ARCHIVE_NAME);
            headless::click(progress, IMPORT_CANCEL);
        });
    };
    std::string name_shown;
    // The CSV File dialog step is queued before the progress step, in the order the command shows
    // the two windows.
    headless::then([] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, CSV_NAME_BOX, "all");
        headless::click(dialog, IDOK);
    });
    cancel_in_progress(name_shown);
    headless::choose_menu_item(main_, CMD_IMPORT_CSV);
    EXPECT_EQ(name_shown, "all.csv");
    EXPECT_EQ(last_box().text, "Import Cancelled\nNothing was added to the catalogue.");
    EXPECT_EQ(last_box().caption, "Import CSV");
    EXPECT_EQ(record_count, 200);
    EXPECT_EQ(bytes_of("albums.rel"), catalogue);

    headless::then([] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, CSV_NAME_BOX, "all");
        headless::click(dialog, IDOK);
    });
    // Cancelling the export's progress dialog must leave all.csv as it was, byte for byte.
    headless::then([] { headless::click(headless::find_dialog(""), EXPORT_CANCEL); });
    headless::choose_menu_item(main_, CMD_EXPORT_CSV);
    EXPECT_EQ(last_box().text, "Export Cancelled\nall.csv keeps the CSV file it held before.");
    EXPECT_EQ(last_box().caption, "Export CSV");
    EXPECT_EQ(bytes_of("all.csv"), csv);
}

// Enough albums for the file to be written in more than one piece.
constexpr int MANY_ALBUMS = 1000;

std::vector<AlbumRecord> many_albums() {
    std::vector<AlbumRecord> albums;
    // Cycles through the 26 samples, so every 26th album repeats the same title and artist.
    for (int i = 0; i < MANY_ALBUMS; ++i) albums.push_back(sample_album(i % SAMPLE_ALBUMS));
    return albums;
}

TEST_F(CsvCommands, AWriteThatFailsMidwayIsReportedAndTheOldFileStays) {
    make_catalogue_of("albums.rel", many_albums());
    open_catalogue_named("albums");
    export_csv_to("all");
    const std::vector<std::uint8_t> old_csv = bytes_of("all.csv");
    int writes = 0;
    // Lets the first write through and fails the second with -1; every other call reports the full
    // count it was asked for.
    watch_files([&](FileCall call, std::size_t count) {
        if (call == FileCall::write && ++writes == 2) return -1L;
        return static_cast<long>(count);
    });
    export_csv_to("all");
    stop_watching_files();

    ASSERT_GE(writes, 2) << "the failure came after a piece was written";
    EXPECT_EQ(last_box().text,
              "Error - CSV File Not Written\nWriting all.csv failed: Input/output error.");
    EXPECT_EQ(last_box().caption, "Export CSV");
    EXPECT_EQ(bytes_of("all.csv"), old_csv) << "the last good file is kept";
    std::vector<std::string> left;
    // The directory listing shows that the failed export left no file beside the catalogue and the
    // old CSV file.
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"albums.rel", "all.csv"})) << "no scratch file left";
}

TEST_F(CsvCommands, AReadThatFailsAddsNothing) {
    make_catalogue_of("albums.rel", many_albums());
    open_catalogue_named("albums");
    export_csv_to("all");
    headless::choose_menu_item(main_, CMD_CLOSE);
    make_catalogue("copy.rel", 0);
    open_catalogue_named("copy");
    const std::vector<std::uint8_t> before = bytes_of("copy.rel");
    // The first read of the file stops halfway, the next one fails.
    int reads = 0;
    // The first read reports half of what was asked and the second fails with -1, so the import
    // sees a partial read before the error.
    watch_files([&](FileCall call, std::size_t count) {
        if (call != FileCall::read) return static_cast<long>(count);
        return ++reads == 1 ? static_cast<long>(count / 2) : -1L;
    });
    import_csv_from("all");
    stop_watching_files();

    EXPECT_EQ(last_box().text,
              "Error - CSV File Not Read\nall.csv could not be read: Input/output error.\n"
              "Nothing was added.");
    EXPECT_EQ(last_box().caption, "Import CSV");
    EXPECT_EQ(record_count, 0);
    EXPECT_EQ(bytes_of("copy.rel"), before);

    headless::clear_shown_boxes();
    // With the system's file access back, the same file is read whole and all 1000 albums are
    // added, so the failed read left nothing that stops a second import.
    import_csv_from("all");
    EXPECT_TRUE(headless::shown_boxes().empty()) << last_box().text;
    EXPECT_EQ(record_count, MANY_ALBUMS) << "the file read whole holds every album";
    EXPECT_EQ(check_failure("copy.rel"), "");
}

TEST_F(CsvCommands, TheOpenCatalogueNeverBecomesTheCsvFile) {
    make_catalogue("albums.rel", 3);
    open_catalogue_named("albums");
    const std::vector<std::uint8_t> catalogue = bytes_of("albums.rel");
    // The name typed is the open catalogue's own file; the second step cancels the window active
    // after the refusal, so the command ends without another name being tried.
    headless::then([] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, CSV_NAME_BOX, "albums.rel");
        headless::click(dialog, IDOK);
    });
    headless::then([] { headless::click(headless::active_window(), IDCANCEL); });
    headless::choose_menu_item(main_, CMD_EXPORT_CSV);

    ASSERT_EQ(headless::shown_boxes().size(), 1u);
    EXPECT_EQ(last_box().text,
              "Error - CSV File Is the Database\nalbums.rel is the open database.\nChoose another "
              "name.");
    EXPECT_EQ(last_box().caption, "Export CSV");
    EXPECT_EQ(bytes_of("albums.rel"), catalogue);
}

}  // namespace
