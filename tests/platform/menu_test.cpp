// Menus from templates: item states, WM_INITMENU before every choice, and menu
// help: F1 over an item while the window answers WM_ENTERIDLE by posting Enter.
#include <gtest/gtest.h>

#include "platform/backend_input.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

// Command ids used both in the template and in the checks below.
constexpr int OPEN = 201;
constexpr int CLOSE = 202;  // grayed in the template
constexpr int EXIT = 203;
constexpr int ARTIST = 204;  // checked in the template

// Everything the window procedure observes; it is reset before each test and each case, so the
// counts start at zero.
struct MenuWindowState {
    std::vector<int> commands;
    int init_menus = 0;
    bool init_menu_named_the_bar = false;
    bool help_mode = false;
    bool gray_open_on_init = false;
};
MenuWindowState state;

// Answers menu idleness with F1 held as the shell does: help mode, and Enter to itself.
LRESULT menu_window_procedure(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITMENU:
            ++state.init_menus;
            // wparam carries the menu handle; comparing it with the window's menu checks that
            // WM_INITMENU names the bar.
            state.init_menu_named_the_bar = reinterpret_cast<HMENU>(wparam) == window_menu(window);
            // Graying here, inside WM_INITMENU, shows whether the choice is judged only after the
            // window has had its say.
            if (state.gray_open_on_init)
                enable_menu_item(window_menu(window), OPEN, MF_GRAYED | MF_DISABLED);
            return 0;
        case WM_ENTERIDLE:
            // MSGF_MENU marks idleness in the menu loop. With F1 held, the procedure posts Enter
            // to itself so the highlighted item is chosen, as in help mode.
            if (wparam == MSGF_MENU && is_key_down(VK_F1)) {
                state.help_mode = true;
                post_message(window, WM_KEYDOWN, VK_RETURN, 0);
            }
            return 0;
        case WM_COMMAND:
            state.commands.push_back(static_cast<int>(wparam));
            return 0;
        default:
            return default_window_proc(window, message, wparam, lparam);
    }
}

class MenuTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        state = MenuWindowState{};
        // Two popups; the separator is the entry with empty text and id 0. Close starts grayed and
        // By Artist starts checked.
        register_menu_template(
            MenuTemplate{"TestMenu",
                         {{"&File",
                           0,
                           0,
                           {{"&Open", OPEN, 0, {}},
                            {"&Close", CLOSE, MF_GRAYED, {}},
                            {"", 0, 0, {}},
                            {"E&xit", EXIT, 0, {}}}},
                          {"&Options", 0, 0, {{"By &Artist", ARTIST, MF_CHECKED, {}}}}}});
        ASSERT_TRUE(register_window_class(
            WindowClass{"MenuWindow", menu_window_procedure, "", "TESTMENU"}));
        window = create_window("MenuWindow", "Menus", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 552, 415, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        show_window(window, SW_SHOW);
        update_window(window);  // no WM_PAINT left to find in the queue
        menu = window_menu(window);
        ASSERT_NE(menu, nullptr);
    }
    HWND window = nullptr;
    HMENU menu = nullptr;
};

TEST_F(MenuTest, MenuComesFromTheClassWithTheTemplatesStates) {
    EXPECT_EQ(menu_item_state(menu, OPEN), MF_ENABLED);
    EXPECT_EQ(menu_item_state(menu, CLOSE), MF_GRAYED);
    EXPECT_EQ(menu_item_state(menu, ARTIST), MF_CHECKED);
    // An id found nowhere in the menu reports MENU_NO_ITEM rather than a state.
    EXPECT_EQ(menu_item_state(menu, 999), MENU_NO_ITEM);
    // A 552 × 415 frame with caption and menu bar leaves a client area of 544 × 369.
    EXPECT_EQ(client_rect(window).right, 544);
    EXPECT_EQ(client_rect(window).bottom, 369);
}

TEST_F(MenuTest, ItemStatesAreSetNotToggled) {
    // Applying the same states twice must give the same result as applying them once.
    for (int round = 0; round < 2; ++round) {
        enable_menu_item(menu, OPEN, MF_GRAYED | MF_DISABLED);
        check_menu_item(menu, OPEN, MF_CHECKED);
    }
    EXPECT_EQ(menu_item_state(menu, OPEN), MF_GRAYED | MF_DISABLED | MF_CHECKED);
    enable_menu_item(menu, OPEN, MF_ENABLED);
    check_menu_item(menu, OPEN, MF_UNCHECKED);
    EXPECT_EQ(menu_item_state(menu, OPEN), MF_ENABLED);
    // Any menu edit is reported as a menu change of the owning window.
    headless::clear_changes();
    enable_menu_item(menu, CLOSE, MF_ENABLED);
    ASSERT_FALSE(headless::changes().empty());
    EXPECT_EQ(headless::changes().back().window, window);
    EXPECT_EQ(headless::changes().back().change, WindowChange::menu);
}

TEST_F(MenuTest, ChoosingAndMenuHelpOnEnabledAndGrayedItems) {
    struct Case {
        const char* name;
        int id;
        bool f1;
        std::vector<int> commands;
        bool help_mode;
    };
    // Grayed items produce no command, with or without F1; F1 turns on help mode whether or not
    // the item is enabled.
    const Case cases[] = {
        {"enabled item", OPEN, false, {OPEN}, false},
        {"grayed item", CLOSE, false, {}, false},
        {"F1 on an enabled item", EXIT, true, {EXIT}, true},
        {"F1 on a grayed item", CLOSE, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = MenuWindowState{};
        headless::choose_menu_item(window, c.id, c.f1);
        EXPECT_EQ(state.init_menus, 1);
        EXPECT_TRUE(state.init_menu_named_the_bar);
        EXPECT_EQ(state.commands, c.commands);
        EXPECT_EQ(state.help_mode, c.help_mode);
        EXPECT_FALSE(menu_is_open(window));
        Message left;
        // With F1 held, the Enter that WM_ENTERIDLE posted must be consumed by the menu, not left
        // behind for the window.
        EXPECT_FALSE(peek_message(left, false)) << "the Enter was left in the queue";
    }
    // choose_menu_item must release F1 after the choice so that later tests see the key up.
    EXPECT_FALSE(is_key_down(VK_F1));
}

TEST_F(MenuTest, InitMenuDecidesBeforeTheChoice) {
    state.gray_open_on_init = true;
    // OPEN is enabled in the template but grayed during WM_INITMENU, so no command may follow.
    headless::choose_menu_item(window, OPEN);
    EXPECT_TRUE(state.commands.empty());
}

TEST_F(MenuTest, IdleMenuWithoutF1StaysOpen) {
    // Drives the menu by hand. Without F1, WM_ENTERIDLE posts nothing, so the menu stays open
    // until it is closed explicitly.
    menu_opened(window);
    menu_item_highlighted(window, OPEN);
    EXPECT_EQ(menu_idle(window), 0);
    EXPECT_TRUE(menu_is_open(window));
    menu_closed(window);
    EXPECT_FALSE(menu_is_open(window));
    EXPECT_TRUE(state.commands.empty());
}

TEST_F(MenuTest, EnterPostedWhileNoMenuIsOpenReachesTheWindow) {
    // With no menu open, nothing consumes the Enter, so it stays in the window's queue.
    post_message(window, WM_KEYDOWN, VK_RETURN, 0);
    Message message;
    ASSERT_TRUE(peek_message(message, true));
    EXPECT_EQ(message.message, WM_KEYDOWN);
}

}  // namespace
