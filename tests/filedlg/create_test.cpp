// Create Database: the name completed with the default extension, the image
// written whole, the question before an existing file is emptied.
#include "appstate/shell_state.h"
#include "file_dialog_fixture.h"
#include "filedlg/create_blast_commands.h"
#include "resources/menu_ids.h"
#include "tests/support/hooked_file_access.h"

namespace {

TEST_F(FileDialogScenario, CreateWritesExactlyTheImageUnderTheCompletedName) {
    // The first byte of the image is '(', which the Blast test relies on when it writes other text
    // beginning with '('.
    ASSERT_EQ(image()[0], '(');
    const std::string long_name(200, 'a');  // longer than the old name buffers: kept whole
    struct Case {
        std::string typed;
        std::string file;
    };
    // A name without a dot gets ".rel". A name with a dot is kept as typed. A 200-character name
    // is completed and kept whole.
    const Case cases[] = {
        {"albums", "albums.rel"},
        {"My.Albums", "My.Albums"},
        {long_name, long_name + ".rel"},
    };
    for (const Case& c : cases) {
        then_type_and_choose(CREATE_NAME, c.typed);
        headless::choose_menu_item(main_, CMD_CREATE);
        EXPECT_EQ(scratch_.read(c.file), image()) << c.typed;
        EXPECT_EQ(work_file_name, c.file);
        EXPECT_EQ(last_box().text, "New DataBase Created");
        EXPECT_EQ(last_box().caption, "Build DataBase");
        EXPECT_EQ(db_is_open, 0) << "a new catalogue is not opened";
    }
}

TEST_F(FileDialogScenario, CreateAsksBeforeEmptyingAnExistingFile) {
    const std::vector<std::uint8_t> precious(300, 'x');
    struct Case {
        int answer;
        bool replaced;
    };
    // The OK/Cancel answer is queued before the command runs, and it answers the question box
    // about the existing 300-byte file.
    for (const Case c : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
        scratch_.write("albums.rel", precious);
        headless::clear_shown_boxes();
        headless::answer_next_box(c.answer);
        then_type_and_choose(CREATE_NAME, "albums");
        headless::choose_menu_item(main_, CMD_CREATE);

        ASSERT_FALSE(headless::shown_boxes().empty());
        const headless::ShownBox& question = headless::shown_boxes().front();
        EXPECT_EQ(question.text, "DataBase File Already Exits - Continue");
        EXPECT_EQ(question.caption, "Build Database");
        EXPECT_EQ(question.style, MB_OKCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(scratch_.read("albums.rel"), c.replaced ? image() : precious);
        // A cancelled question is the only box, and the file is untouched. After OK the image
        // replaces the file, and a second box follows.
        EXPECT_EQ(headless::shown_boxes().size(), c.replaced ? 2u : 1u);
    }
}

TEST_F(FileDialogScenario, AWriteThatFailsIsReportedNotCalledACreation) {
    // A full disk: the image's write is cut short.
    HookedFileAccess full_disk([](FileCall call, std::size_t count) -> long {
        // Every write reports half of the requested count written. Every other call passes its
        // count through.
        return static_cast<long>(call == FileCall::write ? count / 2 : count);
    });
    file_access = &full_disk;
    then_type_and_choose(CREATE_NAME, "albums");
    headless::choose_menu_item(main_, CMD_CREATE);
    // Restored before full_disk goes out of scope at the end of the test, so the global never
    // points at a destroyed object.
    file_access = &system_file_access();
    EXPECT_EQ(last_box().text, "Error Writing New DataBase - File albums.rel");
    EXPECT_EQ(last_box().caption, "Build DataBase");
}

TEST_F(FileDialogScenario, CreateIsRefusedWhileACatalogueIsOpen) {
    // Sets the open flag directly and calls the command without going through the menu.
    db_is_open = 1;
    create_database(main_);  // the menu greys the item; the command refuses as well
    EXPECT_EQ(last_box().text, "Can't Create New DataBase While Current DataBase Is Still Open");
    EXPECT_EQ(last_box().caption, "Create");
    EXPECT_TRUE(std::filesystem::is_empty(scratch_.path()));
    // Set back by hand, so the flag set for this test does not carry into TearDown.
    db_is_open = 0;
}

}  // namespace
