// A fixture for the shell's tests: the built-in resources, a fresh window
// layer with headless failures reported to the running test, the application
// state as it is at start, and the main window created as start-up makes it.
#pragma once

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "appstate/catalogue_state.h"
#include "appstate/query_state.h"
#include "appstate/reset.h"
#include "appstate/shell_state.h"
#include "platform/headless/gtest_failures.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        report_headless_failures_to_gtest();
        install_albumry_resources();
        reset_application_state();
        help_file_path = ALBUMRY_SOURCE_DIR "/resources/albumry.hlp";
        ASSERT_TRUE(register_main_window_class());
        window = create_main_window(1, SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override {
        EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
        headless::set_failure_handler(nullptr);
        headless::reset();
    }

    HMENU menu() const { return window_menu(window); }
    bool grayed(int id) const { return (menu_item_state(menu(), id) & MF_GRAYED) != 0; }
    bool disabled(int id) const { return (menu_item_state(menu(), id) & MF_DISABLED) != 0; }
    bool checked(int id) const { return (menu_item_state(menu(), id) & MF_CHECKED) != 0; }

    HWND window = nullptr;
};
