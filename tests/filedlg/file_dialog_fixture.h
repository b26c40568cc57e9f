// Scenarios on the headless backend with the real main window: the test plays
// the user through the menu and the file dialogs, in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/reset.h"
#include "catalogue/schema_image.h"
#include "engine/relation.h"
#include "platform/draw.h"
#include "platform/headless/gtest_failures.h"
#include "platform/headless/headless.h"
#include "platform/templates.h"
#include "resources/file_dialog_ids.h"
#include "resources/resources.h"
#include "tests/support/scratch_directory.h"

// Controls of the file dialogs that the scenarios type into and read.
constexpr int OPEN_NAME = OPEN_DIALOG_BASE + NAME_BOX;
constexpr int OPEN_LINE = OPEN_DIALOG_BASE + DIRECTORY_LINE;
constexpr int OPEN_LIST = OPEN_DIALOG_BASE + FILE_LIST;
constexpr int CREATE_NAME = CREATE_DIALOG_BASE + NAME_BOX;
constexpr int BLAST_NAME = BLAST_DIALOG_BASE + NAME_BOX;

class FileDialogScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        report_headless_failures_to_gtest();
        install_albumry_resources();
        reset_application_state();
        register_main_window_class();  // false after the first test: already known
        main_ = create_main_window(0, SW_SHOWNORMAL);
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override {
        if (db_relation != nullptr) rel_close(db_relation);
        db_relation = nullptr;
        EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
        headless::set_failure_handler(nullptr);
        headless::reset();
    }

    static std::vector<std::uint8_t> image() { return {SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end()}; }

    // The user types `text` into the name box of the dialog then open and presses the default
    // button.
    static void then_type_and_choose(int name_box, std::string text) {
        headless::then([name_box, text] {
            HWND dialog = headless::active_window();
            headless::type_text(dialog, name_box, text);
            headless::click(dialog, IDOK);
        });
    }

    const headless::ShownBox& last_box() const {
        static const headless::ShownBox none{"(no box shown)"};
        return headless::shown_boxes().empty() ? none : headless::shown_boxes().back();
    }

    // The last text drawn on the main window at height y that is not blanking.
    std::string drawn_at(int y, int* x = nullptr) const {
        std::string found;
        for (const DrawOp& op : window_surface(main_)) {
            if (op.kind != DrawOp::Kind::text || op.text.y != y) continue;
            if (op.text.text.find_first_not_of(' ') == std::string::npos) continue;
            found = op.text.text;
            if (x != nullptr) *x = op.text.x;
        }
        return found;
    }

    unsigned menu_state(int id) const {
        send_message(main_, WM_INITMENU, reinterpret_cast<WPARAM>(window_menu(main_)), 0);
        return menu_item_state(window_menu(main_), id);
    }

    ScratchDirectory scratch_;
    HWND main_ = nullptr;
};
