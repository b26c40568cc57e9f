// The directory listing on a dialog's list box: what it shows, what choosing
// an entry gives, and the current directory it leaves behind.
#include "platform/dir_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/file_dialog_ids.h"
#include "resources/resources.h"
#include "tests/support/scratch_directory.h"

namespace {

// Dialog control ids for the file list and the directory line of the "OPEN" template.
constexpr int LIST = OPEN_DIALOG_BASE + FILE_LIST;
constexpr int LINE = OPEN_DIALOG_BASE + DIRECTORY_LINE;
constexpr unsigned ALL = DDL_DRIVES | DDL_DIRECTORY;

// Dialog procedure that returns 0 for every message, so only dir_list and dir_select change the
// controls.
LRESULT ignore_all(HWND, unsigned, WPARAM, LPARAM) {
    return 0;
}

class DirList : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        install_albumry_resources();
        dialog_ = create_dialog("OPEN", nullptr, ignore_all);
        ASSERT_NE(dialog_, nullptr);
        // Names chosen for the cases: an upper-case ".REL", a file in brackets, a non-matching
        // ".txt", names starting with a dot, and directories with mixed case.
        scratch_.write("a.rel", {});
        scratch_.write("OLD.REL", {});
        scratch_.write("[x].rel", {});
        scratch_.write("notes.txt", {});
        scratch_.write(".hidden.rel", {});
        std::filesystem::create_directory(scratch_.path() / "sub");
        std::filesystem::create_directory(scratch_.path() / "Beta");
        std::filesystem::create_directory(scratch_.path() / ".cache");
    }
    void TearDown() override { headless::reset(); }

    std::vector<std::string> shown() const {
        std::vector<std::string> items;
        for (int i = 0; i < list_count(dialog_, LIST); ++i)
            items.push_back(list_item(dialog_, LIST, i));
        return items;
    }
    // Selects the list entry by its text. dir_select then writes the chosen path to out and
    // returns whether it named a directory.
    std::string select(const std::string& entry, bool* is_directory) {
        list_select_string(dialog_, LIST, entry);
        std::string out;
        *is_directory = dir_select(dialog_, out, LIST);
        return out;
    }

    ScratchDirectory scratch_;
    HWND dialog_ = nullptr;
};

TEST_F(DirList, ShowsMatchingFilesThenDirectoriesThenTheDrive) {
    ASSERT_TRUE(dir_list(dialog_, "*.rel", LIST, LINE, ALL));
    // Files first, then directories in brackets, then "[-/-]". Upper-case OLD.REL matches "*.rel".
    // Names starting with a dot are not listed. The file order fits comparing names in lower case,
    // since '[' sorts before 'a'.
    const std::vector<std::string> expected = {"[x].rel", "a.rel", "OLD.REL", "[..]",
                                               "[Beta]",  "[sub]", "[-/-]"};
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(shows_directory(item_text(dialog_, LINE), std::filesystem::current_path()));

    // DDL_READWRITE without the directory and drive flags lists only the matching files.
    ASSERT_TRUE(dir_list(dialog_, "*.txt", LIST, LINE, DDL_READWRITE));
    EXPECT_EQ(shown(), std::vector<std::string>{"notes.txt"});
}

TEST_F(DirList, ChoosingAnEntryTellsFilesFromDirectories) {
    ASSERT_TRUE(dir_list(dialog_, "*.rel", LIST, LINE, ALL));
    struct Case {
        const char* entry;
        const char* out;
        bool is_directory;
    };
    // A file is told apart from a bracketed directory entry even when its own name has brackets.
    // Directories come back with a trailing '/', "[..]" as "../" and "[-/-]" as "/".
    const Case cases[] = {
        {"[x].rel", "[x].rel", false},  // a file whose name looks like a directory
        {"OLD.REL", "OLD.REL", false}, {"[sub]", "sub/", true},
        {"[..]", "../", true},         {"[-/-]", "/", true},
    };
    for (const Case& c : cases) {
        bool is_directory = false;
        EXPECT_EQ(select(c.entry, &is_directory), c.out) << c.entry;
        EXPECT_EQ(is_directory, c.is_directory) << c.entry;
    }
}

TEST_F(DirList, EnteringADirectoryMakesItCurrent) {
    const std::filesystem::path start = std::filesystem::current_path();
    // A directory in the pattern changes the process's current directory, not only the listing.
    ASSERT_TRUE(dir_list(dialog_, "sub/*.rel", LIST, LINE, ALL));
    EXPECT_EQ(std::filesystem::current_path(), start / "sub");
    EXPECT_TRUE(shows_directory(item_text(dialog_, LINE), start / "sub"));
    // sub has no files, so only the parent and drive entries are shown.
    EXPECT_EQ(shown(), (std::vector<std::string>{"[..]", "[-/-]"}));

    ASSERT_TRUE(dir_list(dialog_, "../*.rel", LIST, LINE, ALL));
    EXPECT_EQ(std::filesystem::current_path(), start);

    ASSERT_TRUE(dir_list(dialog_, "/*.rel", LIST, LINE, ALL));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path("/"));
    // After moving to "/", no "[..]" entry is listed.
    for (const std::string& entry : shown()) EXPECT_NE(entry, "[..]");  // the root has no parent
}

TEST_F(DirList, ADirectoryTooLongForTheLineShowsItsEnd) {
    const std::string name = "a_rather_long_directory_name_for_the_line";
    std::filesystem::create_directory(scratch_.path() / name);
    // 200 pixels hold 25 characters of 8 pixels, so the line shows "..." plus the last 22
    // characters of the directory name.
    ASSERT_TRUE(dir_list(dialog_, name + "/*.rel", LIST, LINE, ALL));
    // The headless font is 8 pixels a character and the line 100 units (200 pixels) wide.
    EXPECT_EQ(item_text(dialog_, LINE), "..." + name.substr(name.size() - 22));
}

TEST_F(DirList, AMissingDirectoryLeavesEverythingAsItWas) {
    ASSERT_TRUE(dir_list(dialog_, "*.rel", LIST, LINE, ALL));
    const std::vector<std::string> before = shown();
    const std::filesystem::path start = std::filesystem::current_path();

    // dir_list returns false and leaves the list, the current directory and the directory line as
    // they were.
    EXPECT_FALSE(dir_list(dialog_, "missing/*.rel", LIST, LINE, ALL));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(std::filesystem::current_path(), start);
    EXPECT_TRUE(shows_directory(item_text(dialog_, LINE), start));
}

}  // namespace
