// F1 over a highlighted menu item: the next command shows the item's help
// topic instead of running.
#include "app/menu_help.h"

#include <gtest/gtest.h>

#include "app/main_window_commands.h"
#include "main_window_fixture.h"

namespace {

using MenuHelpTest = MainWindowTest;

// A menu item, the help context F1 must show for it, and whether the menu offers it only with a
// catalogue open.
struct ItemHelp {
    int id;
    int context;
    bool needs_open_catalogue;
};

// Setup Printer and Print share 1960, and the two CSV commands share 1964.
constexpr ItemHelp ITEMS[] = {
    {CMD_ABOUT, 1951, false},          {CMD_EXIT, 1952, false},
    {CMD_OPEN, 1953, false},           {CMD_EXPORT, 1954, true},
    {CMD_IMPORT, 1955, true},          {CMD_CLOSE, 1956, true},
    {CMD_CREATE, 1957, false},         {CMD_QUERY, 1958, true},
    {CMD_SETUP_PRINTER, 1960, true},   {CMD_PRINT, 1960, true},
    {CMD_BLAST, 1961, false},          {CMD_INDEX_BY_ARTIST, 1962, false},
    {CMD_INDEX_BY_TITLE, 1963, false}, {CMD_EXPORT_CSV, 1964, true},
    {CMD_IMPORT_CSV, 1964, true},
};

TEST_F(MenuHelpTest, F1OnAnAvailableItemShowsItsTopicInsteadOfRunningIt) {
    for (const ItemHelp& item : ITEMS) {
        SCOPED_TRACE(item.id);
        // The open flag is set so the item is offered. On a grayed item F1 chooses nothing, as the
        // grayed-item test below shows.
        db_is_open = item.needs_open_catalogue ? 1 : 0;
        headless::clear_help_requests();

        headless::choose_menu_item(window, item.id, /*f1=*/true);

        ASSERT_EQ(headless::help_requests().size(), 1u);
        const headless::HelpShown& shown = headless::help_requests().front();
        EXPECT_EQ(shown.file, help_file_path);
        EXPECT_EQ(shown.command, HELP_CONTEXT);
        // The topic is "context-" followed by the number, e.g. "context-1958" for Query.
        EXPECT_EQ(shown.topic, "context-" + std::to_string(item.context));
        // Showing one topic spends the help mode.
        EXPECT_EQ(menu_help_mode, 0);
        // Nothing ran: no dialog, no box, the window is still there, the index unchanged.
        EXPECT_TRUE(headless::shown_boxes().empty());
        EXPECT_TRUE(is_window(window));
        // Still IX_ARTIST, the start value, so neither index command ran.
        EXPECT_EQ(index_choice, IX_ARTIST);
        EXPECT_TRUE(checked(CMD_INDEX_BY_ARTIST));
    }
}

TEST_F(MenuHelpTest, SetupPrinterAndPrintShareOneTopicAndNoItemUses1959) {
    EXPECT_EQ(menu_help_context(CMD_SETUP_PRINTER), 1960);
    EXPECT_EQ(menu_help_context(CMD_PRINT), 1960);
    for (const ItemHelp& item : ITEMS) EXPECT_NE(menu_help_context(item.id), 1959);
}

TEST_F(MenuHelpTest, F1OnAGrayedItemLeavesTheModeSetForTheNextCommand) {
    // With no catalogue open, Query is grayed: F1 sets menu_help_mode to 1, but nothing is chosen,
    // so the mode waits.
    headless::choose_menu_item(window, CMD_QUERY, /*f1=*/true);  // grayed: Enter chooses nothing
    EXPECT_EQ(menu_help_mode, 1);
    EXPECT_TRUE(headless::help_requests().empty());

    // Chosen later with the mouse, Index By Title shows its help and does not switch.
    headless::choose_menu_item(window, CMD_INDEX_BY_TITLE);
    ASSERT_EQ(headless::help_requests().size(), 1u);
    EXPECT_EQ(headless::help_requests().front().topic, "context-1963");
    EXPECT_EQ(menu_help_mode, 0);
    EXPECT_EQ(index_choice, IX_ARTIST);

    // The mode is spent: the next choice runs.
    headless::choose_menu_item(window, CMD_INDEX_BY_TITLE);
    // This second choice runs the command and switches the index to IX_ALBUM.
    EXPECT_EQ(index_choice, IX_ALBUM);
}

TEST_F(MenuHelpTest, HelpMenuItemsHaveNoTopic) {
    for (int id : {CMD_HELP_INDEX, CMD_HELP_KEYBOARD, CMD_HELP_ON_HELP}) {
        SCOPED_TRACE(id);
        headless::clear_shown_boxes();
        headless::clear_help_requests();

        headless::choose_menu_item(window, id, /*f1=*/true);

        // These items have no context, so F1 puts up a box instead. No help request means the
        // item's own command did not run either.
        ASSERT_EQ(headless::shown_boxes().size(), 1u);
        const headless::ShownBox& box = headless::shown_boxes().front();
        EXPECT_EQ(box.text, "Help not available for menu item!");
        EXPECT_EQ(box.caption, "Albumry Help");
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_TRUE(headless::help_requests().empty()) << "the command ran";
        EXPECT_EQ(menu_help_mode, 0);
    }
}

}  // namespace
