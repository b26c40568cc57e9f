// The Print command end to end on the headless printer: pages, lines and
// their order, the print dialog, Abort, and the failures the user is shown.
#include <algorithm>

#include "print/listing/listing_layout.h"
#include "print_fixture.h"

namespace {

// One printed page as text lines at their positions.
struct PrintedLine {
    int x = 0, y = 0;
    std::string text;
    // The defaulted comparison checks x, y and text together, so comparing two vectors of lines
    // fails on a moved line as well as on wrong or reordered text.
    bool operator==(const PrintedLine&) const = default;
};

// Only text operations are kept, in the order the page recorded them. Any other drawing is left
// out of the comparison, while the order of the text still counts.
std::vector<PrintedLine> lines_of(const std::vector<DrawOp>& page) {
    std::vector<PrintedLine> lines;
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Kind::text) lines.push_back({op.text.x, op.text.y, op.text.text});
    }
    return lines;
}

// What a page holding albums[first, first+count) of page number `page` must show.
std::vector<PrintedLine> expected_page(int page, const std::vector<AlbumRecord>& albums,
                                       std::size_t first, std::size_t count) {
    // The header is always at (30, 135) and the i-th record of the page at y = 225 + 45 * i, so
    // the first record sits at 225 and the 63rd at 3015. albums must hold at least first + count
    // records.
    std::vector<PrintedLine> lines{{30, 135, page_header(page)}};
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back({30, int(225 + 45 * i), record_line(albums[first + i])});
    }
    return lines;
}

struct ListingCase {
    const char* name;
    int albums;
    std::int16_t index;
    // One entry per expected page, giving how many records that page holds. The vector's size is
    // the page count, and {0} means a single page with only its header.
    std::vector<std::size_t> lines_per_page;
};

class ListingPages : public PrintScenario, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingPages, PagesHoldTheHeaderAndSixtyThreeLinesInIndexOrder) {
    const ListingCase& c = GetParam();
    std::vector<AlbumRecord> albums = numbered_albums(c.albums);
    open_catalogue(albums);
    index_choice = c.index;
    // The catalogue was written in numbered_albums' order just above. The artist index is expected
    // to list those albums in reverse, so only the expected list is reversed.
    if (c.index == IX_ARTIST) std::reverse(albums.begin(), albums.end());

    choose(CMD_PRINT);

    const headless::RecordedJob& job = only_job();
    EXPECT_EQ(job.outcome, headless::JobOutcome::finished);
    EXPECT_EQ(job.document, "Albumry Record Listing");
    // Asserting the page count first keeps the loop below from reading past lines_per_page when
    // the job has more pages than expected.
    ASSERT_EQ(job.pages.size(), c.lines_per_page.size());
    // Index of the first album on the current page. For 130 albums the pages start at 0, 63 and
    // 126, and the last page holds albums 126 to 129.
    std::size_t first = 0;
    for (std::size_t page = 0; page < job.pages.size(); ++page) {
        EXPECT_EQ(lines_of(job.pages[page]),
                  expected_page(int(page) + 1, albums, first, c.lines_per_page[page]))
            << "page " << page + 1;
        first += c.lines_per_page[page];
    }
    // The listing leaves the position one past the last record: 131 for 130 albums, 1 for an empty
    // catalogue.
    EXPECT_EQ(record_position, c.albums + 1);
    // An empty catalogue has no last album to compare.
    if (c.albums > 0) {
        EXPECT_STREQ(current_album.album_title, albums.back().album_title)
            << "the last album printed is the current one";
    }
}

// 63 records fill a page, so 130 splits into 63, 63 and 4, 64 splits into 63 and 1, and 126 fills
// exactly two pages. Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, ListingPages,
    ::testing::Values(ListingCase{"HundredThirtyByTitle", 130, IX_ALBUM, {63, 63, 4}},
                      ListingCase{"HundredThirtyByArtist", 130, IX_ARTIST, {63, 63, 4}},
                      ListingCase{"SixtyThreeFillOnePage", 63, IX_ALBUM, {63}},
                      ListingCase{"SixtyFourthStartsPageTwo", 64, IX_ARTIST, {63, 1}},
                      ListingCase{"HundredTwentySixFillTwoPages", 126, IX_ALBUM, {63, 63}},
                      ListingCase{"EmptyPrintsTheHeader", 0, IX_ALBUM, {0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrintScenario, PrintsWithTheProfilesPrinterAfterItsSetup) {
    open_catalogue(numbered_albums(2));
    choose(CMD_PRINT);

    // No Setup Printer came before this Print, so the single recorded printer prompt is the one
    // the listing runs itself before printing.
    ASSERT_EQ(headless::printer_prompts().size(), 1u) << "no setup ran yet: the listing runs it";
    const headless::RecordedJob& job = only_job();
    EXPECT_EQ(job.printer.driver, PrinterDriver::pdf);
    EXPECT_EQ(job.printer.device, "Test PDF");
    EXPECT_EQ(job.printer.port, "listing.pdf");
}

// What the user sees each time the printer takes a page.
struct Glimpse {
    bool main_enabled = true;
    std::string page_text;
};

TEST_F(PrintScenario, TheDialogCountsPagesWhileTheMainWindowIsDisabled) {
    open_catalogue(numbered_albums(130));
    std::vector<Glimpse> seen;
    // 130 albums make three pages (63, 63 and 4), so one callback is queued for each page. Each
    // callback looks at the dialog while its page is taken.
    for (int page = 0; page < 3; ++page) {
        headless::then([&] {
            HWND dialog = headless::find_dialog("Albumry Listing - Print Active");
            // A failing ASSERT inside the lambda returns only from the lambda and skips the
            // push_back. The size check after the print then reports the failure.
            ASSERT_NE(dialog, nullptr);
            seen.push_back({is_window_enabled(main_), item_text(dialog, PRINT_PAGE_TEXT)});
        });
    }
    choose(CMD_PRINT);

    ASSERT_EQ(seen.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        EXPECT_FALSE(seen[page].main_enabled) << "page " << page + 1;
        EXPECT_EQ(seen[page].page_text, "Printing Page Number " + std::to_string(page + 1));
    }
    // Once the job ends, the main window is enabled and focused again, the dialog is gone and
    // print_dialog is cleared.
    EXPECT_TRUE(is_window_enabled(main_));
    EXPECT_EQ(focused_window(), main_);
    EXPECT_EQ(headless::find_dialog("Albumry Listing"), nullptr);
    EXPECT_EQ(print_dialog, nullptr);
    EXPECT_TRUE(headless::shown_boxes().empty());
}

struct AbortCase {
    const char* name;
    int page;  // the page being printed when the user aborts
    // Performs the user's abort on the print dialog it is given.
    void (*act)(HWND dialog);
};

class Abort : public PrintScenario, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(Abort, CancelsTheJobAndTheAbortProcedureAnswersZeroFromThenOn) {
    const AbortCase& c = GetParam();
    open_catalogue(numbered_albums(130));
    // Empty callbacks let the pages before c.page pass untouched, so act runs while page c.page is
    // printing. For EscapeOnPageTwo, one empty callback covers page 1.
    for (int page = 1; page < c.page; ++page) headless::then([] {});
    headless::then([&] {
        HWND dialog = headless::find_dialog("Albumry Listing - Print Active");
        ASSERT_NE(dialog, nullptr);
        c.act(dialog);
    });
    choose(CMD_PRINT);

    const headless::RecordedJob& job = only_job();
    EXPECT_EQ(job.outcome, headless::JobOutcome::cancelled);
    EXPECT_TRUE(job.pages.empty()) << "nothing of a cancelled job is kept";
    EXPECT_EQ(print_abort, 1);
    // Once print_abort is set, the abort procedure answers 0 whatever it is given, here a null
    // context and 0.
    EXPECT_EQ(PRINTABORT(nullptr, 0), 0);
    EXPECT_EQ(record_position, 131) << "the listing still walks to the end";
    EXPECT_TRUE(headless::shown_boxes().empty()) << "an abort is not an error";
    EXPECT_TRUE(is_window_enabled(main_));
}

INSTANTIATE_TEST_SUITE_P(
    UserActions, Abort,
    ::testing::Values(AbortCase{"AbortButtonOnPageOne", 1,
                                [](HWND dialog) { headless::click(dialog, IDCANCEL); }},
                      AbortCase{"EscapeOnPageTwo", 2,
                                [](HWND dialog) { headless::press_key(dialog, VK_ESCAPE); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrintScenario, AnUnknownDriverCannotActivateThePrinter) {
    write_profile("[windows]\ndevice=Office,NOSUCH,LPT1:\n");
    open_catalogue(numbered_albums(3));
    choose(CMD_PRINT);

    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Could not load defined driver file.",
                                                     "Could Not Activate Printer"}));
    // The assertion makes sure a second box exists before its caption and style are read.
    ASSERT_EQ(headless::shown_boxes().size(), 2u);
    EXPECT_EQ(headless::shown_boxes()[1].caption, "Printer Error");
    EXPECT_EQ(headless::shown_boxes()[1].style, MB_ICONHAND);
    EXPECT_TRUE(headless::print_jobs().empty());
    EXPECT_TRUE(is_window_enabled(main_));
    EXPECT_EQ(headless::find_dialog("Albumry Listing"), nullptr);
}

// A PDF printer on a bare port asks for the file's name when the job starts;
// Cancel there means the user chose not to print, which is not an error.
TEST_F(PrintScenario, TheFileNamePromptEndsThePrintQuietlyWhenCancelled) {
    struct Case {
        const char* what;
        const char* port;
        std::vector<std::string> answers;  // to the file name prompts, "" cancels
        // How many file name prompts the print must show. A port that already names the file shows
        // none.
        int prompts;
        // A cancelled file name prompt leaves the job recorded as open, with no pages and no file
        // name.
        headless::JobOutcome outcome;
        const char* file;
    };
    const Case cases[] = {
        {"cancelled", "FILE:", {""}, 1, headless::JobOutcome::open, ""},
        {"a name chosen", "FILE:", {"chosen.pdf"}, 1, headless::JobOutcome::finished, "chosen.pdf"},
        {"an empty port asks too", "", {""}, 1, headless::JobOutcome::open, ""},
        {"a port that names the file asks nothing",
         "named.pdf",
         {},
         0,
         headless::JobOutcome::finished,
         "named.pdf"},
    };
    open_catalogue(numbered_albums(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recorded jobs and boxes are cleared for each case, so only_job and the box checks see
        // this case alone. Clearing device_mode_entry puts the listing back to having no setup, so
        // nothing is carried over from the previous case.
        headless::clear_printing();
        headless::clear_shown_boxes();
        device_mode_entry = nullptr;
        write_profile(std::string("[windows]\ndevice=Test PDF,PDF,") + c.port + "\n");
        for (const std::string& answer : c.answers) headless::answer_next_print_file_prompt(answer);
        choose(CMD_PRINT);

        EXPECT_EQ(headless::print_file_prompts(), c.prompts);
        // The streamed message is only built when the expectation fails, so front() is only
        // reached when at least one box exists.
        EXPECT_TRUE(headless::shown_boxes().empty()) << box_texts().front();
        const headless::RecordedJob& job = only_job();
        EXPECT_EQ(job.outcome, c.outcome);
        EXPECT_EQ(job.file, c.file);
        // Three albums fit on one page, so a finished job has one page and any other outcome has
        // none.
        EXPECT_EQ(job.pages.size(), c.outcome == headless::JobOutcome::finished ? 1u : 0u);
        EXPECT_TRUE(is_window_enabled(main_));
        EXPECT_EQ(headless::find_dialog("Albumry Listing"), nullptr);
    }
}

TEST_F(PrintScenario, AFailingPrinterIsReportedAndKeepsNothing) {
    open_catalogue(numbered_albums(3));
    headless::fail_printed_pages(true);
    choose(CMD_PRINT);

    EXPECT_EQ(box_texts(), std::vector<std::string>{"The listing could not be printed."});
    EXPECT_EQ(only_job().outcome, headless::JobOutcome::cancelled);
    EXPECT_TRUE(is_window_enabled(main_));
}

TEST_F(PrintScenario, AlbumsThatCannotBeReadAreNotPrinted) {
    // Another program deleted albums since this one counted them.
    open_catalogue(numbered_albums(3));
    // The count says five while the file holds three, so the last two reads fail. The expected
    // page holds exactly the three stored albums.
    record_count = 5;
    index_choice = IX_ALBUM;
    choose(CMD_PRINT);

    std::vector<AlbumRecord> albums = numbered_albums(3);
    ASSERT_EQ(only_job().pages.size(), 1u);
    EXPECT_EQ(lines_of(only_job().pages[0]), expected_page(1, albums, 0, 3))
        << "no line repeats the last album read";
}

}  // namespace
