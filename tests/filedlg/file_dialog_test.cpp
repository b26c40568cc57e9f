// What the four file dialogs share: typed patterns, the list's notifications,
// the remembered directory and the empty-name rule.
#include <filesystem>

#include "file_dialog_fixture.h"
#include "filedlg/file_dialogs.h"
#include "resources/file_dialog_ids.h"
#include "resources/menu_ids.h"

namespace {

// Reads the list box's entries in display order.
std::vector<std::string> listed(HWND dialog, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < list_count(dialog, id); ++i) items.push_back(list_item(dialog, id, i));
    return items;
}

// albums.db and B.DB are image copies or empty files. Only a.rel matches the starting "*.rel"
// pattern.
TEST_F(FileDialogScenario, TypingAPatternRelistsAndSetsTheDefaultExtension) {
    scratch_.write("a.rel", image());
    scratch_.write("albums.db", image());
    scratch_.write("B.DB", {});
    // Queued steps run once the Open dialog is shown by the menu command below.
    headless::then([] {
        HWND dialog = headless::active_window();
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "*.rel");
        EXPECT_EQ(listed(dialog, OPEN_LIST), (std::vector<std::string>{"a.rel", "[..]", "[-/-]"}));

        // Pressing OK on a pattern relists instead of opening. It matches B.DB regardless of case,
        // keeps the pattern in the name box and makes ".db" the default extension.
        headless::type_text(dialog, OPEN_NAME, "*.db");
        headless::click(dialog, IDOK);
        EXPECT_EQ(listed(dialog, OPEN_LIST),
                  (std::vector<std::string>{"albums.db", "B.DB", "[..]", "[-/-]"}));
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "*.db");
        EXPECT_EQ(open_default_ext, ".db");

        // With the default extension now ".db", the typed "albums" opens albums.db.
        headless::type_text(dialog, OPEN_NAME, "albums");
        headless::click(dialog, IDOK);
    });
    headless::choose_menu_item(main_, CMD_OPEN);
    EXPECT_EQ(db_is_open, 1);
    EXPECT_EQ(db_path, "albums.db");
    headless::choose_menu_item(main_, CMD_CLOSE);

    // The next showing keeps the pattern; typing one and cancelling opens nothing.
    headless::then([] {
        HWND dialog = headless::active_window();
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "*.db");
        // The typed "*.rel" relists, then Cancel closes the dialog without opening anything, so
        // db_path shows "None".
        headless::type_text(dialog, OPEN_NAME, "*.rel");
        headless::click(dialog, IDOK);
        headless::click(dialog, IDCANCEL);
    });
    headless::choose_menu_item(main_, CMD_OPEN);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_path, "None");
}

TEST_F(FileDialogScenario, ADirectoryIsEnteredOnSelectionAndADoubleClickChoosesAFile) {
    const std::filesystem::path top = std::filesystem::current_path();
    std::filesystem::create_directory(scratch_.path() / "sub");
    scratch_.write("sub/inner.rel", image());
    headless::then([top] {
        HWND dialog = headless::active_window();
        EXPECT_TRUE(shows_directory(item_text(dialog, OPEN_LINE), top));
        // A single selection of a directory entry enters it, moving both the current directory and
        // the directory line.
        headless::select_list_item(dialog, OPEN_LIST, "[sub]");
        EXPECT_EQ(std::filesystem::current_path(), top / "sub");
        EXPECT_TRUE(shows_directory(item_text(dialog, OPEN_LINE), top / "sub"));
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "*.rel") << "the name box is left alone";

        // Selecting a file copies its name into the name box. A double click then chooses it, and
        // the dialog opens that file.
        headless::select_list_item(dialog, OPEN_LIST, "inner.rel");
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "inner.rel");
        headless::double_click_list_item(dialog, OPEN_LIST, "inner.rel");
    });
    headless::choose_menu_item(main_, CMD_OPEN);
    EXPECT_EQ(db_is_open, 1);
    EXPECT_EQ(db_path, "inner.rel");
    // Entering a directory from the list does not set open_default_dir.
    EXPECT_EQ(open_default_dir, "") << "moving by the list remembers no directory";
}

TEST_F(FileDialogScenario, ATypedDirectoryIsRememberedWhereverTheListingMoves) {
    const std::filesystem::path top = std::filesystem::current_path();
    std::filesystem::create_directories(scratch_.path() / "sub" / "deeper");
    scratch_.write("sub/inner.rel", image());
    scratch_.write("sub/inner.db", image());
    headless::then([top] {
        HWND dialog = headless::active_window();
        // A directory typed with the pattern is entered, and only "*.rel" stays in the name box.
        headless::type_text(dialog, OPEN_NAME, "sub/*.rel");
        headless::click(dialog, IDOK);
        EXPECT_EQ(item_text(dialog, OPEN_NAME), "*.rel");
        EXPECT_TRUE(shows_directory(item_text(dialog, OPEN_LINE), top / "sub"));
        // Now inside sub: a pattern without a directory still lists sub.
        headless::type_text(dialog, OPEN_NAME, "*.db");
        headless::click(dialog, IDOK);
        // A later pattern without a directory lists the directory already entered, so inner.db
        // comes first.
        EXPECT_EQ(listed(dialog, OPEN_LIST).front(), "inner.db");
        // A double click on a directory enters it and stays there.
        headless::double_click_list_item(dialog, OPEN_LIST, "[deeper]");
        EXPECT_TRUE(shows_directory(item_text(dialog, OPEN_LINE), top / "sub" / "deeper"));
        headless::click(dialog, IDCANCEL);
    });
    headless::choose_menu_item(main_, CMD_OPEN);

    // Moves the process back to top, so the next showing must find sub from the remembered
    // directory rather than from the current one.
    std::filesystem::current_path(top);
    headless::then([top] {
        HWND dialog = headless::active_window();
        // The reopened dialog lists sub, the typed directory, not deeper, which was entered by
        // double click. It keeps "*.db" as the pattern.
        EXPECT_TRUE(shows_directory(item_text(dialog, OPEN_LINE), top / "sub"));
        EXPECT_EQ(listed(dialog, OPEN_LIST).front(), "inner.db");
        headless::click(dialog, IDCANCEL);
    });
    headless::choose_menu_item(main_, CMD_OPEN);
}

TEST_F(FileDialogScenario, AnEmptyNameIsRefusedAndOnlyCreateAndBlastEnd) {
    struct Case {
        const char* template_name;
        WindowProc procedure;
        int name_box;
        const char* message;
        bool ends;
    };
    const Case cases[] = {
        {"Open", OPENDLG, OPEN_NAME, "No DataBase specified.", false},
        {"CREATE", BLDOPENDLG, CREATE_NAME, "No Database Specified.", true},
        {"BLAST", BLASTDLG, BLAST_NAME, "No Database Specified.", true},
        {"ARCHIVE", EXOPENDLG, ARCHIVE_DIALOG_BASE + NAME_BOX, "No Archive Specified.", false},
    };
    for (const Case& c : cases) {
        headless::clear_shown_boxes();
        then_type_and_choose(c.name_box, "");
        // Open and Archive stay open after the empty-name message, so a Cancel step is queued to
        // close them. Create and Blast end the dialog themselves.
        if (!c.ends) headless::then([] { headless::click(headless::active_window(), IDCANCEL); });
        // Each dialog, shown directly through its template and procedure, returns -1 when given an
        // empty name.
        EXPECT_EQ(dialog_box(c.template_name, main_, c.procedure), -1) << c.template_name;
        // No queued step is left over, so the Cancel step queued for Open and Archive was actually
        // used.
        EXPECT_FALSE(headless::steps_left()) << c.template_name;
        ASSERT_EQ(headless::shown_boxes().size(), 1u) << c.template_name;
        EXPECT_EQ(last_box().text, c.message);
        EXPECT_EQ(last_box().caption, "Error") << "no caption of its own: the box's default";
        EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    }
}

}  // namespace
