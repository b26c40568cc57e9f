// A fixture for window-layer tests: a fresh layer, headless failures reported
// to the running test, and a small dialog template of every control kind.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/gtest_failures.h"
#include "platform/headless/headless.h"
#include "platform/templates.h"
#include "platform/window.h"

namespace test_ids {
constexpr int EDIT = 101;
constexpr int CHECK = 102;       // BS_CHECKBOX
constexpr int AUTO_CHECK = 103;  // BS_AUTOCHECKBOX
constexpr int RADIO_A = 104;     // BS_RADIOBUTTON
constexpr int RADIO_B = 105;
constexpr int SCROLL = 106;
constexpr int LIST = 107;   // sorted, notifying list box
constexpr int COMBO = 108;  // sorted drop-down list
constexpr int NESTED = 110;
constexpr int LABEL = 111;
constexpr int GROUP = 112;
constexpr int DISABLED = 113;
constexpr int HIDDEN = 114;
constexpr int PLAIN_LIST = 115;  // list box without LBS_NOTIFY
}  // namespace test_ids

inline DialogTemplate test_dialog_template(std::string name, std::string caption) {
    using namespace test_ids;
    constexpr std::uint32_t child = WS_CHILD | WS_VISIBLE;
    DialogTemplate t;
    t.name = std::move(name);
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 10;
    t.y = 20;
    t.width = 200;
    t.height = 100;
    t.caption = std::move(caption);
    t.controls = {
        {LABEL, ControlClass::static_text, "Name:", 2, 2, 30, 8, child | SS_LEFT},
        {EDIT, ControlClass::edit, "", 34, 2, 80, 12, child | WS_BORDER | WS_TABSTOP},
        {CHECK, ControlClass::button, "Check", 2, 16, 40, 12, child | WS_TABSTOP | BS_CHECKBOX},
        {AUTO_CHECK, ControlClass::button, "Auto", 44, 16, 40, 12,
         child | WS_TABSTOP | BS_AUTOCHECKBOX},
        {GROUP, ControlClass::button, "Group", 0, 30, 90, 30, child | BS_GROUPBOX},
        {RADIO_A, ControlClass::button, "A", 2, 40, 30, 12, child | WS_TABSTOP | BS_RADIOBUTTON},
        {RADIO_B, ControlClass::button, "B", 34, 40, 30, 12, child | WS_TABSTOP | BS_RADIOBUTTON},
        {SCROLL, ControlClass::scroll_bar, "", 190, 0, 10, 100, child | SBS_VERT},
        {LIST, ControlClass::list_box, "", 100, 20, 60, 40,
         child | WS_TABSTOP | LBS_NOTIFY | LBS_SORT},
        {PLAIN_LIST, ControlClass::list_box, "", 100, 62, 60, 20, child},
        {COMBO, ControlClass::combo_box, "", 100, 84, 60, 40,
         child | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS},
        {IDOK, ControlClass::button, "OK", 150, 4, 30, 12, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDCANCEL, ControlClass::button, "Cancel", 150, 20, 30, 12, child | WS_TABSTOP},
        {NESTED, ControlClass::button, "Nested", 150, 36, 30, 12, child | WS_TABSTOP},
        {DISABLED, ControlClass::button, "Off", 150, 52, 30, 12, child | WS_DISABLED},
        {HIDDEN, ControlClass::button, "Hidden", 150, 68, 30, 12, WS_CHILD},
    };
    return t;
}

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        report_headless_failures_to_gtest();
        register_dialog_template(test_dialog_template("TESTDLG", "Test Dialog"));
    }
    void TearDown() override {
        EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
        headless::set_failure_handler(nullptr);
        headless::reset();
    }

    // Expects exactly these failures (in order) and forgets them, for tests
    // whose point is that the driver reports one.
    static std::vector<std::string> take_failures() {
        std::vector<std::string> seen = headless::failures();
        headless::clear_failures();
        return seen;
    }
};

// A failure handler that only records, for tests that provoke failures.
class ExpectedFailures {
  public:
    ExpectedFailures() {
        headless::set_failure_handler([](const std::string&) {});
    }
    ~ExpectedFailures() { report_headless_failures_to_gtest(); }
};
