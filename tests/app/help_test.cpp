// The help file and the Help menu: a topic for every menu item's context,
// the keyboard keyword and the index.
#include <gtest/gtest.h>

#include "app/main_window_commands.h"
#include "main_window_fixture.h"
#include "platform/system.h"

namespace {

using HelpTest = MainWindowTest;

TEST_F(HelpTest, TheHelpFileHasATopicForEveryContext) {
    // 1951..1964 are the menu items' help contexts. Clearing the requests first makes a size of
    // one mean this call's request, and a non-empty title means the file has that topic.
    for (int context = 1951; context <= 1964; ++context) {
        headless::clear_help_requests();
        const bool shown = win_help(window, help_file_path, HELP_CONTEXT, context);
        // No menu item uses 1959.
        EXPECT_EQ(shown, context != 1959) << context;
        if (shown) {
            ASSERT_EQ(headless::help_requests().size(), 1u);
            EXPECT_FALSE(headless::help_requests().front().title.empty()) << context;
        }
    }
}

TEST_F(HelpTest, HelpMenuShowsTheIndexTheKeyboardAndHelpOnHelp) {
    const struct {
        int command_id;
        std::string file;
        unsigned command;
        const char* topic;
    } cases[] = {
        {CMD_HELP_INDEX, help_file_path, HELP_INDEX, "index"},
        {CMD_HELP_KEYBOARD, help_file_path, HELP_KEY, "key-keys"},
        {CMD_HELP_ON_HELP, "WINHELP.HLP", HELP_INDEX, "index"},
    };
    for (const auto& c : cases) {
        headless::clear_help_requests();
        headless::choose_menu_item(window, c.command_id);
        ASSERT_EQ(headless::help_requests().size(), 1u) << c.command_id;
        const headless::HelpShown& shown = headless::help_requests().front();
        EXPECT_EQ(shown.file, c.file);
        EXPECT_EQ(shown.command, c.command);
        EXPECT_EQ(shown.topic, c.topic);
    }
    // None of the three commands put up an error box.
    EXPECT_TRUE(headless::shown_boxes().empty());
}

TEST_F(HelpTest, AMissingHelpFileIsReported) {
    // The directory does not exist, so the keyboard topic cannot be shown. The one box must name
    // the full path and carry the Albumry Help caption.
    help_file_path = ALBUMRY_BINARY_DIR "/no-such-directory/albumry.hlp";
    headless::choose_menu_item(window, CMD_HELP_KEYBOARD);
    ASSERT_EQ(headless::shown_boxes().size(), 1u);
    EXPECT_NE(headless::shown_boxes().front().text.find(help_file_path), std::string::npos);
    EXPECT_EQ(headless::shown_boxes().front().caption, "Albumry Help");
}

}  // namespace
