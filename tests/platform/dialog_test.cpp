// Modal and modeless dialogs: end codes, owners disabled while a dialog runs,
// nesting with a message box inside, the keyboard, and the rule that a loop
// waiting with no steps left fails the test instead of hanging.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/window.h"
#include "platform/window_record.h"
#include "platform_fixture.h"

namespace {

using namespace test_ids;

// One record per message that a test procedure received; only the window, message and wparam are
// kept, which is all the assertions compare.
struct Seen {
    HWND window;
    unsigned message;
    WPARAM wparam;
};
// Shared by all three procedures, so it holds the main window's and the dialogs' messages in the
// order they arrived; each test reads it after the dialog has returned.
std::vector<Seen> seen;

// Keeps only the WM_COMMAND wparams, in arrival order, so a test can assert the exact command ids
// that reached any procedure; for example, Enter on a disabled default button must add nothing.
std::vector<WPARAM> commands_seen() {
    std::vector<WPARAM> ids;
    for (const Seen& s : seen) {
        if (s.message == WM_COMMAND) ids.push_back(s.wparam);
    }
    return ids;
}

LRESULT main_procedure(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    seen.push_back({window, message, wparam});
    // Posting quit here makes destroying the main window end an outer loop; DestroyingTheOwner
    // checks that this WM_DESTROY comes after the dialog's.
    if (message == WM_DESTROY) post_quit_message(0);
    return default_window_proc(window, message, wparam, lparam);
}

// The inner dialog asks before ending: 7 when the box is answered OK, 8 otherwise.
LRESULT inner_procedure(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    seen.push_back({dialog, message, wparam});
    if (message == WM_COMMAND && wparam == IDOK) {
        // The box is modal; under the headless layer it returns the answer queued with
        // answer_next_box, so NestedDialog steers the inner result to 8 with IDCANCEL.
        int answer = message_box(dialog, "Really?", "Inner", MB_OKCANCEL | MB_ICONQUESTION);
        end_dialog(dialog, answer == IDOK ? 7 : 8);
        return 1;
    }
    return 0;
}

// Set only on the NESTED path, right after the inner dialog_box returns. It records whether the
// outer dialog was enabled again before the outer dialog ends itself.
bool owner_enabled_after_inner = false;

// Ends with the id of IDOK/IDCANCEL; NESTED runs the inner dialog and ends with 100 + its result.
LRESULT outer_procedure(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    seen.push_back({dialog, message, wparam});
    if (message != WM_COMMAND) return 0;
    if (wparam == IDOK || wparam == IDCANCEL) {
        end_dialog(dialog, static_cast<LRESULT>(wparam));
        return 1;
    }
    if (wparam == NESTED) {
        // Blocks in the inner dialog's own loop until the inner dialog ends; with the box answered
        // IDCANCEL this yields 8, so the outer dialog ends with 108.
        LRESULT inner = dialog_box("TESTDLG", dialog, inner_procedure);
        owner_enabled_after_inner = is_window_enabled(dialog);
        end_dialog(dialog, 100 + inner);
        return 1;
    }
    return 0;
}

// Handles nothing: neither the close box nor any command ends it.
LRESULT stubborn_procedure(HWND, unsigned, WPARAM, LPARAM) {
    return 0;
}

class DialogTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        seen.clear();
        ASSERT_TRUE(register_window_class(WindowClass{"TestMain", main_procedure}));
        main = create_window("TestMain", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             552, 415, nullptr, nullptr);
        ASSERT_NE(main, nullptr);
        show_window(main, SW_SHOWNORMAL);
        // Cleared again after creation and showing, so the tests see only the messages that
        // follow, starting with the dialog's WM_INITDIALOG.
        seen.clear();
    }
    HWND main = nullptr;
};

TEST_F(DialogTest, ModalDialogReturnsItsEndCodeAndDisablesItsOwnerMeanwhile) {
    bool main_enabled_inside = true;
    // The queued step runs while the dialog's loop waits for input; by then the dialog is the
    // active window, so the step can both inspect the owner and click Cancel.
    headless::then([&] {
        main_enabled_inside = is_window_enabled(main);
        headless::click(headless::active_window(), IDCANCEL);
    });
    // outer_procedure ends with the command id itself, so clicking Cancel makes dialog_box return
    // IDCANCEL.
    EXPECT_EQ(dialog_box("TESTDLG", main, outer_procedure), IDCANCEL);
    EXPECT_FALSE(main_enabled_inside);
    EXPECT_TRUE(is_window_enabled(main));
    // After the dialog ends, the owner must be enabled again and must hold both focus and
    // activation.
    EXPECT_EQ(focused_window(), main);
    EXPECT_EQ(headless::active_window(), main);
    ASSERT_FALSE(seen.empty());
    // The dialog's first message is WM_INITDIALOG and the last message recorded is its WM_DESTROY;
    // no main-window message may arrive after it.
    EXPECT_EQ(seen.front().message, WM_INITDIALOG);
    EXPECT_EQ(seen.back().message, WM_DESTROY);
}

TEST_F(DialogTest, NestedDialogWithMessageBoxUnwindsInOrder) {
    // The two steps run in separate loops. The first runs in the outer dialog's loop and clicks
    // NESTED; outer_procedure then starts the inner dialog, whose loop runs the second step.
    headless::then([] { headless::click(headless::active_window(), NESTED); });
    headless::then([this] {
        HWND inner = headless::active_window();
        EXPECT_EQ(window_text(inner), "Test Dialog");
        EXPECT_FALSE(is_window_enabled(parent_window(inner)));  // the outer dialog
        EXPECT_FALSE(is_window_enabled(main));
        headless::click(inner, IDOK);
    });
    // Queued for the box that inner_procedure shows on IDOK: IDCANCEL gives 8, and the outer
    // dialog turns that into 100 + 8 = 108.
    headless::answer_next_box(IDCANCEL);

    EXPECT_EQ(dialog_box("TESTDLG", main, outer_procedure), 108);
    EXPECT_TRUE(owner_enabled_after_inner);
    EXPECT_TRUE(is_window_enabled(main));
    ASSERT_EQ(headless::shown_boxes().size(), 1u);
    const headless::ShownBox& box = headless::shown_boxes()[0];
    EXPECT_EQ(box.text, "Really?");
    EXPECT_EQ(box.caption, "Inner");
    EXPECT_EQ(box.style, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(box.answer, IDCANCEL);
    // Once both dialogs have unwound, main is the only top-level window left.
    EXPECT_EQ(top_level_windows(), std::vector<HWND>{main});
}

TEST_F(DialogTest, KeysInADialogBecomeCommands) {
    struct Case {
        int key;
        LRESULT result;
    };
    // Enter maps to IDOK and Escape maps to IDCANCEL; outer_procedure ends with that id, so the
    // expected result equals the command.
    for (Case c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        SCOPED_TRACE(c.key);
        headless::then([c] { headless::press_key(headless::active_window(), c.key); });
        EXPECT_EQ(dialog_box("TESTDLG", main, outer_procedure), c.result);
    }
}

TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
    headless::then([] {
        HWND dialog = headless::active_window();
        // With the default button disabled, Enter must produce no command. The second step's click
        // then ends the dialog, so IDCANCEL is the only command recorded.
        enable_window(dialog_item(dialog, IDOK), false);
        headless::press_key(dialog, VK_RETURN);
    });
    headless::then([] { headless::click(headless::active_window(), IDCANCEL); });
    seen.clear();
    EXPECT_EQ(dialog_box("TESTDLG", main, outer_procedure), IDCANCEL);
    EXPECT_EQ(commands_seen(), std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogTest, CloseBoxOfAProcedureThatIgnoresItWorksAsCancel) {
    // outer_procedure ignores WM_CLOSE, so the close box can end the dialog only through the
    // IDCANCEL command that the layer sends in its place. commands_seen shows that command.
    headless::then([] { headless::close_window(headless::active_window()); });
    seen.clear();
    EXPECT_EQ(dialog_box("TESTDLG", main, outer_procedure), IDCANCEL);
    EXPECT_EQ(commands_seen(), std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogTest, UnknownTemplateGivesMinusOne) {
    // A missing template fails at once on both paths, and the owner is never disabled.
    EXPECT_EQ(dialog_box("NOSUCH", main, outer_procedure), -1);
    EXPECT_EQ(create_dialog("NOSUCH", main, outer_procedure), nullptr);
    EXPECT_TRUE(is_window_enabled(main));
}

TEST_F(DialogTest, LoopWaitingWithNoStepsFailsAndEndsInsteadOfHanging) {
    // No step is queued, so each dialog's loop has nothing to wait for. The failure that the layer
    // reports is gathered here and read with take_failures, instead of failing this test.
    ExpectedFailures expected;
    struct Case {
        const char* name;
        WindowProc procedure;
    };
    for (Case c : {Case{"cancels on close", outer_procedure},
                   Case{"ignores everything", stubborn_procedure}}) {
        SCOPED_TRACE(c.name);
        // Both procedures end with IDCANCEL, even the stubborn one that handles nothing, so after
        // reporting the failure the layer ends the dialog itself.
        EXPECT_EQ(dialog_box("TESTDLG", main, c.procedure), IDCANCEL);
        std::vector<std::string> failures = take_failures();
        ASSERT_EQ(failures.size(), 1u);
        // The reported failure names the dialog by its title in quotes, which tells a reader which
        // loop was left waiting.
        EXPECT_NE(failures[0].find("\"Test Dialog\""), std::string::npos) << failures[0];
        // The owner is enabled again even after a failed wait, so the next case starts from the
        // same state.
        EXPECT_TRUE(is_window_enabled(main));
    }
}

TEST_F(DialogTest, DialogAnsweringZeroToInitDialogKeepsTheFocusItSet) {
    // outer_procedure answers 0 to WM_INITDIALOG: the layer leaves the focus alone.
    headless::then([] {
        HWND dialog = headless::active_window();
        EXPECT_NE(focused_window(), dialog_item(dialog, EDIT));
        headless::click(dialog, IDOK);
    });
    dialog_box("TESTDLG", main, outer_procedure);
}

// Returns 1 to WM_INITDIALOG to ask the layer to set the focus. Every other message goes to
// outer_procedure, with lparam passed as 0.
LRESULT focusing_procedure(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) return 1;
    return outer_procedure(dialog, message, wparam, 0);
}

TEST_F(DialogTest, InitDialogAnsweringOneFocusesTheFirstTabStop) {
    headless::then([] {
        HWND dialog = headless::active_window();
        // EDIT is the template's first tab stop, so answering 1 puts the focus there.
        EXPECT_EQ(focused_window(), dialog_item(dialog, EDIT));
        headless::click(dialog, IDOK);
    });
    dialog_box("TESTDLG", main, focusing_procedure);
}

TEST_F(DialogTest, DialogGeometryComesFromDialogUnitsAndTheOwnersClientArea) {
    headless::then([this] {
        HWND dialog = headless::active_window();
        // Dialog units are 2 × 2 pixels with the headless font of 8 × 16.
        EXPECT_EQ(client_rect(dialog).right, 400);
        EXPECT_EQ(client_rect(dialog).bottom, 200);
        EXPECT_EQ(dialog->client.left, main->client.left + 20);
        EXPECT_EQ(dialog->client.top, main->client.top + 40);
        HWND edit = dialog_item(dialog, EDIT);
        EXPECT_EQ(edit->frame.left, 68);
        EXPECT_EQ(edit->frame.top, 4);
        EXPECT_EQ(edit->frame.right, 228);
        EXPECT_EQ(edit->frame.bottom, 28);
        headless::click(dialog, IDOK);
    });
    dialog_box("TESTDLG", main, outer_procedure);
    // The frame of 552 × 415 with a caption and no menu bar leaves 544 × 387.
    EXPECT_EQ(client_rect(main).right, 544);
    EXPECT_EQ(client_rect(main).bottom, 387);
}

TEST_F(DialogTest, ModelessDialogTakesItsKeysThroughIsDialogMessage) {
    // Returns at once with a visible dialog and runs no loop of its own; the test must pump
    // messages itself.
    HWND dialog = create_dialog("TESTDLG", main, outer_procedure);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(is_window_visible(dialog));
    EXPECT_TRUE(is_window_enabled(main));  // a modeless dialog leaves its owner alone
    seen.clear();

    // Escape goes to the edit control inside the dialog. is_dialog_message must turn it into
    // IDCANCEL, while the WM_USER posted to main falls through to dispatch_message.
    headless::press_key(dialog_item(dialog, EDIT), VK_ESCAPE);
    post_message(main, WM_USER, 5, 0);
    Message message;
    // Passing true removes each message, so the loop ends when the queue is empty rather than
    // waiting.
    while (peek_message(message, true)) {
        if (!is_dialog_message(dialog, message)) dispatch_message(message);
    }
    EXPECT_EQ(commands_seen(), std::vector<WPARAM>{IDCANCEL});
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [this](const Seen& s) {
        return s.window == main && s.message == WM_USER && s.wparam == 5;
    }));
    destroy_window(dialog);
    EXPECT_FALSE(is_window(dialog));
}

TEST_F(DialogTest, DestroyingTheOwnerDestroysItsDialogsFirst) {
    HWND dialog = create_dialog("TESTDLG", main, outer_procedure);
    HWND edit = dialog_item(dialog, EDIT);
    seen.clear();
    // Destroying the owner takes its dialogs first. The edit control's messages go to no recording
    // procedure, so exactly two WM_DESTROYs are recorded: the dialog's, then main's.
    destroy_window(main);
    EXPECT_FALSE(is_window(dialog));
    EXPECT_FALSE(is_window(edit));
    EXPECT_FALSE(is_window(main));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, dialog);
    EXPECT_EQ(seen[0].message, WM_DESTROY);
    EXPECT_EQ(seen[1].window, main);
    EXPECT_EQ(seen[1].message, WM_DESTROY);
}

}  // namespace
