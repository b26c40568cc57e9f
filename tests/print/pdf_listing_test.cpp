// The real PDF path: albumry-tool prints a catalogue through the Qt backend's
// PDF printer, and pdftotext (poppler-utils) reads the pages back.
#include <sys/stat.h>
#include <sys/wait.h>

#include <regex>
#include <sstream>

#include "catalogue/schema_image.h"
#include "print_fixture.h"

namespace {

// The build directory is spliced in as a string literal, so the tool is run from the build tree.
const std::string TOOL = ALBUMRY_BINARY_DIR "/tools/albumry-tool";
#ifdef ALBUMRY_TOOL_PRINTS
constexpr bool TOOL_PRINTS = true;
#else
constexpr bool TOOL_PRINTS = false;
#endif

bool has_pdftotext() {
    // command -v exits 0 only when pdftotext is found on PATH.
    return std::system("command -v pdftotext > /dev/null 2>&1") == 0;
}

int run(const std::string& command) {
    int status = std::system(command.c_str());
    // Gives the exit status, or -1 when the command did not exit normally, for example when it was
    // killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of each page, as lines without blank ones.
std::vector<std::vector<std::string>> pages_of(const std::string& text) {
    std::vector<std::vector<std::string>> pages;
    std::istringstream all(text);
    std::string page;
    while (std::getline(all, page, '\f')) {
        std::vector<std::string> lines;
        std::istringstream in(page);
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        }
        pages.push_back(lines);
    }
    // pdftotext ends every page with a form feed, so the chunk after the last one is empty; a page
    // with only its header is not empty and stays.
    if (!pages.empty() && pages.back().empty()) pages.pop_back();  // after the last form feed
    return pages;
}

struct PdfCase {
    const char* name;
    int albums;
    int index;
    std::vector<std::size_t> lines_per_page;
};

class PdfListing : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfListing, HoldsTheHeaderAndTheAlbumLinesOfEachPage) {
    if (!has_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    const PdfCase& c = GetParam();
    ScratchFolder scratch;
    make_catalogue(scratch / "albums.rel", numbered_albums(c.albums));

    ASSERT_EQ(
        run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf '" + (scratch / "listing.pdf") +
            "' --index " + std::to_string(c.index) + " > /dev/null"),
        0);
    ASSERT_EQ(run("pdftotext -layout '" + (scratch / "listing.pdf") + "' '" +
                  (scratch / "listing.txt") + "'"),
              0);

    auto pages = pages_of(read_file(scratch / "listing.txt"));
    ASSERT_EQ(pages.size(), c.lines_per_page.size());
    const std::regex header(R"(^ *Albumry +Database +Listing +Page +(\d+)$)");
    const std::regex album(R"(^ *Title +(\d{3}) +Artist +(\d{3}) +Label +(\d{3}) *$)");
    int next = 0;  // the number of the next album in index order
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::smatch found;
        ASSERT_FALSE(pages[page].empty());
        ASSERT_TRUE(std::regex_match(pages[page][0], found, header)) << pages[page][0];
        EXPECT_EQ(std::stoi(found[1]), int(page) + 1);
        // One line per page is the header, so the rest must match the expected album count; for
        // example, 130 albums fill pages of 63, 63 and 4.
        ASSERT_EQ(pages[page].size() - 1, c.lines_per_page[page]) << "page " << page + 1;
        for (std::size_t line = 1; line < pages[page].size(); ++line, ++next) {
            ASSERT_TRUE(std::regex_match(pages[page][line], found, album)) << pages[page][line];
            int title = std::stoi(found[1]);
            // By title the numbers rise from 0; by artist they run from albums-1 down, since album
            // i's artist number is n-1-i.
            EXPECT_EQ(title, c.index == IX_ALBUM ? next : c.albums - 1 - next);
            EXPECT_EQ(std::stoi(found[2]), c.albums - 1 - title);
            EXPECT_EQ(std::stoi(found[3]), title);
        }
    }
    // Every album must appear exactly once across the pages, and none for the empty catalogue.
    EXPECT_EQ(next, c.albums);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, PdfListing,
    ::testing::Values(PdfCase{"HundredThirtyByTitle", 130, IX_ALBUM, {63, 63, 4}},
                      PdfCase{"SixtyThreeByArtist", 63, IX_ARTIST, {63}},
                      PdfCase{"Empty", 0, IX_ALBUM, {0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PdfTool, TheLongestLineFitsThePage) {
    if (!has_pdftotext()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    ScratchFolder scratch;
    AlbumRecord album{};
    std::snprintf(album.album_title, sizeof album.album_title, "%s", std::string(44, 'T').c_str());
    std::snprintf(album.artist, sizeof album.artist, "%s", std::string(44, 'A').c_str());
    // The longest fields together (44, 44 and 14 characters) make the widest record line; finding
    // the label's end in the text shows that the line was not cut at the page edge.
    std::snprintf(album.label, sizeof album.label, "LABEL-12345678");
    make_catalogue(scratch / "albums.rel", {album});

    ASSERT_EQ(run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf '" +
                  (scratch / "listing.pdf") + "' > /dev/null"),
              0);
    ASSERT_EQ(run("pdftotext -layout '" + (scratch / "listing.pdf") + "' '" +
                  (scratch / "listing.txt") + "'"),
              0);
    const std::string text = read_file(scratch / "listing.txt");
    EXPECT_NE(text.find("LABEL-12345678"), std::string::npos) << text;
}

TEST(PdfTool, RefusesAPortThatNamesNoFileAndLeavesNoFileBehind) {
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    ScratchFolder scratch;
    make_catalogue(scratch / "albums.rel", numbered_albums(1));
    // Both an output name with no file and a path in a missing directory give exit status 2, and
    // the directory is not created.
    EXPECT_EQ(run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf FILE: 2> /dev/null"), 2);
    EXPECT_EQ(run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf '" +
                  (scratch / "missing/listing.pdf") + "' 2> /dev/null"),
              2);
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

TEST(PdfTool, NeverWritesOverTheCatalogueOrAFileThatIsNotARegularOne) {
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    ScratchFolder scratch;
    make_catalogue(scratch / "albums.rel", numbered_albums(3));
    const std::string catalogue = read_file(scratch / "albums.rel");
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
    for (const std::string& target :
         {scratch / "albums.rel", scratch / "./albums.rel", scratch / "fifo"}) {
        EXPECT_NE(run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf '" + target +
                      "' 2> /dev/null"),
                  0)
            << target;
    }
    EXPECT_EQ(read_file(scratch / "albums.rel"), catalogue);
    // The catalogue's bytes are unchanged, and the FIFO is still a FIFO, so it was not replaced by
    // a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(scratch / "fifo"));
}

TEST(PdfTool, AListingThatStopsShortIsAFailure) {
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    ScratchFolder scratch;
    make_catalogue(scratch / "albums.rel", numbered_albums(3));
    {  // the artist index's root pointer lost: its walk finds nothing
        std::fstream file(scratch / "albums.rel", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(30);
        file.write("\0\0\0\0", 4);
    }
    EXPECT_EQ(run(TOOL + " print '" + (scratch / "albums.rel") + "' --pdf '" +
                  (scratch / "listing.pdf") + "' --index 1 2> '" + (scratch / "err.txt") + "'"),
              1);
    EXPECT_NE(read_file(scratch / "err.txt").find("stops after 0 of 3 albums"), std::string::npos)
        << read_file(scratch / "err.txt");
}

TEST(PdfTool, RefusesARelationThatIsNotAnAlbumCatalogue) {
    if (!TOOL_PRINTS) GTEST_SKIP() << "albumry-tool prints only when it is built with Qt";
    ScratchFolder scratch;
    std::vector<std::uint8_t> bytes(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    bytes[94] = 0x0C;  // comments of 268 bytes: records of 400, longer than an album
    std::ofstream(scratch / "longer.rel", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Relation* relation = rel_open((scratch / "longer.rel").c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    std::vector<char> record(400, 'x');
    ASSERT_EQ(rel_add(relation, record.data()), 0) << rel_message;
    ASSERT_EQ(rel_close(relation), 0);

    EXPECT_EQ(run(TOOL + " print '" + (scratch / "longer.rel") + "' --pdf '" +
                  (scratch / "listing.pdf") + "' 2> '" + (scratch / "err.txt") + "'"),
              1);
    // The error is exactly this one line, and no PDF is left behind.
    EXPECT_EQ(read_file(scratch / "err.txt"),
              "albumry-tool: " + (scratch / "longer.rel") + " is not an album catalogue\n");
    EXPECT_FALSE(std::filesystem::exists(scratch / "listing.pdf"));
}

}  // namespace
