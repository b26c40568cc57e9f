// Which catalogue commands the menu offers, and the index switch's check marks.
#include <gtest/gtest.h>

#include "app/main_window_commands.h"
#include "main_window_fixture.h"

namespace {

// Commands offered only with a catalogue open, only with none, and in either state.
constexpr int NEED_OPEN[] = {CMD_QUERY,      CMD_CLOSE,      CMD_EXPORT,        CMD_IMPORT,
                             CMD_EXPORT_CSV, CMD_IMPORT_CSV, CMD_SETUP_PRINTER, CMD_PRINT};
constexpr int NEED_CLOSED[] = {CMD_OPEN, CMD_CREATE, CMD_BLAST};
constexpr int ALWAYS[] = {CMD_EXIT,       CMD_INDEX_BY_ARTIST, CMD_INDEX_BY_TITLE,
                          CMD_HELP_INDEX, CMD_HELP_KEYBOARD,   CMD_HELP_ON_HELP,
                          CMD_ABOUT};

using MenuRulesTest = MainWindowTest;

// At start db_is_open is 0, so only the second and third groups are offered, and the index is by
// artist.
TEST_F(MenuRulesTest, MenuStartsWithOnlyTheCommandsForNoCatalogueAvailable) {
    for (int id : NEED_OPEN) EXPECT_TRUE(grayed(id)) << id;
    for (int id : NEED_CLOSED) EXPECT_FALSE(grayed(id)) << id;
    for (int id : ALWAYS) EXPECT_FALSE(grayed(id)) << id;
    EXPECT_TRUE(checked(CMD_INDEX_BY_ARTIST));
    EXPECT_FALSE(checked(CMD_INDEX_BY_TITLE));
    EXPECT_EQ(index_choice, IX_ARTIST);
}

TEST_F(MenuRulesTest, EveryMenuInitialisationSetsTheItemsFromTheOpenFlag) {
    // Open, closed, closed again, open: states are set each time, never toggled.
    for (std::int16_t open : {1, 0, 0, 1, 1}) {
        db_is_open = open;
        // Only WM_INITMENU naming this window's own menu in wParam updates the items.
        send_message(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu()), 0);
        for (int id : NEED_OPEN) {
            // Grayed and disabled go together: each conditional item gets both flags or neither.
            EXPECT_EQ(grayed(id), !open) << id;
            EXPECT_EQ(disabled(id), !open) << id;
        }
        for (int id : NEED_CLOSED) {
            EXPECT_EQ(grayed(id), open == 1) << id;
            EXPECT_EQ(disabled(id), open == 1) << id;
        }
        for (int id : ALWAYS) EXPECT_FALSE(grayed(id) || disabled(id)) << id;
    }
}

TEST_F(MenuRulesTest, AnotherMenuBeingInitialisedChangesNothing) {
    db_is_open = 1;
    // wParam 0 names no menu of this window, so with db_is_open at 1 the items keep their start
    // states.
    send_message(window, WM_INITMENU, 0, 0);
    for (int id : NEED_OPEN) EXPECT_TRUE(grayed(id)) << id;
    for (int id : NEED_CLOSED) EXPECT_FALSE(grayed(id)) << id;
}

TEST_F(MenuRulesTest, IndexCommandsMoveTheCheckMarkWithoutACatalogue) {
    // Marker values: if the index switch read a record, these would change.
    current_album.num_tracks = 7;
    record_position = 5;

    headless::choose_menu_item(window, CMD_INDEX_BY_TITLE);
    EXPECT_EQ(index_choice, IX_ALBUM);
    EXPECT_TRUE(checked(CMD_INDEX_BY_TITLE));
    EXPECT_FALSE(checked(CMD_INDEX_BY_ARTIST));

    // Choosing the current order again keeps it checked rather than toggling back.
    headless::choose_menu_item(window, CMD_INDEX_BY_TITLE);
    EXPECT_EQ(index_choice, IX_ALBUM);
    EXPECT_TRUE(checked(CMD_INDEX_BY_TITLE));

    headless::choose_menu_item(window, CMD_INDEX_BY_ARTIST);
    EXPECT_EQ(index_choice, IX_ARTIST);
    EXPECT_TRUE(checked(CMD_INDEX_BY_ARTIST));
    EXPECT_FALSE(checked(CMD_INDEX_BY_TITLE));

    // No catalogue: nothing is read.
    EXPECT_EQ(current_album.num_tracks, 7);
    EXPECT_EQ(record_position, 5);
}

}  // namespace
