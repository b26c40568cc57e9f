// Opening and closing the current catalogue through the menu: the state and
// main window afterwards, the E100, E101 and E102 failures, the user count in the file.
#include <cstring>

#include "engine/format.h"
#include "file_dialog_fixture.h"
#include "filedlg/catalogue_commands.h"
#include "filedlg/catalogue_status.h"
#include "resources/menu_ids.h"

namespace {

TEST_F(FileDialogScenario, OpenShowsTheCatalogueAndCloseRestoresNone) {
    scratch_.write("albums.rel", image());
    current_album.num_tracks = 12;  // left from an earlier catalogue
    // This is set up before the menu command because the Open dialog runs inside that command.
    // "albums" has no dot, so the default extension turns it into "albums.rel".
    then_type_and_choose(OPEN_NAME, "albums");
    headless::choose_menu_item(main_, CMD_OPEN);

    EXPECT_EQ(db_is_open, 1);
    EXPECT_EQ(db_path, "albums.rel");
    EXPECT_EQ(db_caption_name, "albums.rel");
    EXPECT_EQ(record_count, 0);
    EXPECT_EQ(record_position, 1);
    EXPECT_EQ(current_album.num_tracks, 0) << "an empty catalogue empties the album";
    // x starts at 0 so the check sees the value that drawn_at stores through the pointer; the
    // expected left edge works out to 402.
    int x = 0;
    EXPECT_EQ(drawn_at(270, &x), "albums.rel");
    EXPECT_EQ(x, 422 - 2 * 10);
    // The count cell pads the number with spaces, so zero records draws as "0   ".
    EXPECT_EQ(drawn_at(295), "0   ");
    EXPECT_EQ(menu_state(CMD_QUERY), MF_ENABLED);
    // Only the grayed bit is tested, because Open stays grayed for as long as a catalogue is open.
    EXPECT_NE(menu_state(CMD_OPEN) & MF_GRAYED, 0u);
    // Opening changes the file on disk, so its bytes are read back from the scratch folder.
    EXPECT_EQ(scratch_.read("albums.rel")[1], 0x05) << "this user is counted in the file";

    headless::choose_menu_item(main_, CMD_CLOSE);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_path, "None");
    EXPECT_EQ(record_count, 0);
    EXPECT_EQ(drawn_at(270), "None");
    EXPECT_EQ(drawn_at(295), "0   ");
    EXPECT_EQ(menu_state(CMD_OPEN), MF_ENABLED);
    // Closing restores the file byte for byte to the image written at the start.
    EXPECT_EQ(scratch_.read("albums.rel"), image()) << "the user is given back";
}

TEST_F(FileDialogScenario, AMissingFileGivesE100WithTheEnginesText) {
    // No file is written, so the open fails. The message quotes the name after the default
    // extension has been added, with a space before the line break.
    then_type_and_choose(OPEN_NAME, "missing");
    headless::choose_menu_item(main_, CMD_OPEN);

    EXPECT_EQ(last_box().text,
              "E100 Database Open Error - File missing.rel \nCannot open given filename.");
    EXPECT_EQ(last_box().caption, "Open Error");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_relation, nullptr);
    EXPECT_EQ(db_path, "None") << "the main window shows no name that is not open";
}

// A file named on the command line (albumry FILE.rel) opens as that name
// typed into the Open dialog does, with the same state, picture and messages.
TEST_F(FileDialogScenario, AFileNamedAtStartOpensAsTheOpenDialogWould) {
    scratch_.write("albums.rel", image());
    // The path is absolute and already carries its extension, so db_path and the caption keep it
    // exactly as given.
    const std::string path = (scratch_.path() / "albums.rel").string();
    // The file is opened without the dialog, so nothing is typed first and no message box may
    // appear.
    open_database_file(main_, path);

    EXPECT_TRUE(headless::shown_boxes().empty());
    EXPECT_EQ(db_is_open, 1);
    EXPECT_EQ(db_path, path);
    EXPECT_EQ(db_caption_name, path);
    EXPECT_EQ(record_position, 1);
    // A long path is shown elided in its cell, whole in the cell's tooltip.
    EXPECT_EQ(drawn_at(270), elide_text_middle(path, PANEL_TEXT_RIGHT - PANEL_TEXT_LEFT));
    // The tooltip is looked up at the name cell's top-left corner.
    EXPECT_EQ(tooltip_at(main_, name_cell().left, name_cell().top), path);
    EXPECT_EQ(drawn_at(295), "0   ");
    EXPECT_EQ(menu_state(CMD_QUERY), MF_ENABLED);
    EXPECT_NE(menu_state(CMD_OPEN) & MF_GRAYED, 0u);
    EXPECT_EQ(scratch_.read("albums.rel")[1], 0x05) << "this user is counted in the file";
    headless::choose_menu_item(main_, CMD_CLOSE);
    EXPECT_EQ(scratch_.read("albums.rel"), image()) << "the user is given back";

    // A relative name that does not exist gives the same E100 box and the same reset state as the
    // dialog path.
    open_database_file(main_, "missing.rel");
    EXPECT_EQ(last_box().text,
              "E100 Database Open Error - File missing.rel \nCannot open given filename.");
    EXPECT_EQ(last_box().caption, "Open Error");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_relation, nullptr);
    EXPECT_EQ(db_path, "None");
    EXPECT_EQ(drawn_at(270), "None");
    EXPECT_EQ(menu_state(CMD_OPEN), MF_ENABLED);
}

TEST_F(FileDialogScenario, AFailedOpenClearsTheNameAndCountLeftByTheQueryDialogsCloseBox) {
    // What the query dialog's close box leaves: the catalogue closed, its name and count shown.
    db_path = "albums.rel";
    record_count = 26;
    // show_catalogue_status redraws the panel from db_path and record_count, so setting these two
    // by hand reproduces the state the comment above describes without opening a file.
    show_catalogue_status(main_);
    // ASSERT stops the test here if the panel did not take the name, since the later checks mean
    // nothing without it.
    ASSERT_EQ(drawn_at(270), "albums.rel");

    then_type_and_choose(OPEN_NAME, "missing");
    headless::choose_menu_item(main_, CMD_OPEN);

    EXPECT_EQ(db_path, "None");
    EXPECT_EQ(record_count, 0);
    EXPECT_EQ(drawn_at(270), "None");
    EXPECT_EQ(drawn_at(295), "0   ");
}

TEST_F(FileDialogScenario, AnUnreadableFirstAlbumGivesE101AndGivesTheUserBack) {
    std::vector<std::uint8_t> bytes = image();
    // With the record count raised to 1, the header promises an album that the bytes after it do
    // not hold.
    bytes[HDR_NUM_RECORDS] = 1;  // one album promised, none there
    scratch_.write("broken.rel", bytes);
    then_type_and_choose(OPEN_NAME, "broken");
    headless::choose_menu_item(main_, CMD_OPEN);

    const std::string& text = last_box().text;
    // rfind with position 0 returns 0 only when the text starts with the prefix. The rest of the
    // text comes from the engine, so only its final period and the absence of "No error" are
    // checked.
    EXPECT_EQ(text.rfind("E101 Database Open Error - File broken.rel \n", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(text.find("No error"), std::string::npos) << text;
    EXPECT_EQ(last_box().caption, "Open Error");
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_relation, nullptr);
    EXPECT_EQ(db_path, "None");
    // Unchanged bytes show that the user count added at open was taken back when the relation was
    // closed.
    EXPECT_EQ(scratch_.read("broken.rel"), bytes) << "the relation was closed again";
}

TEST_F(FileDialogScenario, ARelationThatIsNotAnAlbumCatalogueGivesE102AndGivesTheUserBack) {
    std::vector<std::uint8_t> bytes = image();
    bytes[94] = 0x0C;  // comments of 268 bytes: records of 400, longer than an album
    scratch_.write("longer.rel", bytes);
    then_type_and_choose(OPEN_NAME, "longer");
    headless::choose_menu_item(main_, CMD_OPEN);

    EXPECT_EQ(last_box().text,
              "E102 Database Open Error - File longer.rel \nNot an album database.");
    EXPECT_EQ(last_box().caption, "Open Error");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_relation, nullptr);
    EXPECT_EQ(db_path, "None");
    EXPECT_EQ(scratch_.read("longer.rel"), bytes) << "the relation was closed again";
}

// Two albums are added directly through the engine, then the catalogue is opened once per index.
// The title order and artist order disagree: index 1 yields "Zebra Crossing", whose artist Abba
// sorts first, and index 0 yields "Alpha", whose title sorts first.
TEST_F(FileDialogScenario, OpenReadsTheFirstAlbumOfTheChosenIndex) {
    scratch_.write("albums.rel", image());
    Relation* relation = rel_open("albums.rel");
    ASSERT_NE(relation, nullptr);
    for (const auto& [title, artist] : {std::pair{"Zebra Crossing", "Abba"}, {"Alpha", "Zappa"}}) {
        // The record is zero-initialised, so every field strcpy does not touch is zero.
        AlbumRecord album{};
        std::strcpy(album.album_title, title);
        std::strcpy(album.artist, artist);
        // rel_message holds the engine's text when an add fails.
        ASSERT_EQ(rel_add(relation, &album), 0) << rel_message;
    }
    // The engine's handle is closed before the menu opens the file again with its own.
    ASSERT_EQ(rel_close(relation), 0);

    struct Case {
        std::int16_t index;
        const char* first_title;
    };
    for (const Case c : {Case{1, "Zebra Crossing"}, Case{0, "Alpha"}}) {
        // index_choice is read by the open command, so it is set before each open.
        index_choice = c.index;
        then_type_and_choose(OPEN_NAME, "albums");
        headless::choose_menu_item(main_, CMD_OPEN);
        EXPECT_STREQ(current_album.album_title, c.first_title) << "index " << c.index;
        EXPECT_EQ(record_count, 2);
        EXPECT_EQ(record_position, 1);
        EXPECT_EQ(drawn_at(295), "2   ");
        // Each pass ends with a close because Open is grayed while a catalogue is open.
        headless::choose_menu_item(main_, CMD_CLOSE);
    }
}

TEST_F(FileDialogScenario, ACloseTheEngineRefusesStillClosesTheCatalogue) {
    scratch_.write("albums.rel", image());
    then_type_and_choose(OPEN_NAME, "albums");
    headless::choose_menu_item(main_, CMD_OPEN);
    ASSERT_EQ(db_is_open, 1);
    // Closing the handle the application still holds makes the engine refuse the later close with
    // its bad-relation message.
    rel_close(db_relation);  // behind the application's back: the handle is gone

    // The engine's error is shown, yet the application still resets its open state, path and
    // handle.
    headless::choose_menu_item(main_, CMD_CLOSE);
    EXPECT_EQ(last_box().text, "Database Function passed bad relation struct.");
    EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_path, "None");
    EXPECT_EQ(db_relation, nullptr);
}

}  // namespace
