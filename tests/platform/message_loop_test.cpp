// The message queue and loop: posted order, WM_QUIT last, WM_PAINT when idle,
// the close box, windows destroyed under a loop, and steps run by the loop.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

// Records every message except WM_CREATE, so create_window in SetUp adds nothing to it.
std::vector<unsigned> messages;
std::vector<WPARAM> user_values;

LRESULT loop_procedure(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_CREATE) messages.push_back(message);
    if (message == WM_USER) user_values.push_back(wparam);
    // Posting quit with 0 here is why closing the window makes run_message_loop return 0.
    if (message == WM_DESTROY) post_quit_message(0);
    return default_window_proc(window, message, wparam, lparam);
}

// A modeless dialog that does its whole work inside one message and destroys itself.
LRESULT self_destroying_procedure(HWND dialog, unsigned message, WPARAM, LPARAM) {
    if (message == WM_USER) {
        set_item_text(dialog, test_ids::LABEL, "working");
        // Paints inside the message, before the dialog destroys itself.
        update_window(dialog);
        destroy_window(dialog);
        return 1;
    }
    return 0;
}

// Destroys the dialog without end_dialog, so dialog_box has no end code and returns -1.
LRESULT destroy_instead_of_end_procedure(HWND dialog, unsigned message, WPARAM, LPARAM) {
    if (message == WM_COMMAND) destroy_window(dialog);
    return 0;
}

bool abort_pressed = false;

LRESULT abort_dialog_procedure(HWND, unsigned message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && wparam == IDCANCEL) abort_pressed = true;
    // Answers 1 to every command and only flags Cancel; the dialog stays open.
    return message == WM_COMMAND ? 1 : 0;
}

class MessageLoopTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        messages.clear();
        user_values.clear();
        ASSERT_TRUE(register_window_class(WindowClass{"Looped", loop_procedure}));
        // WS_VISIBLE leaves a paint pending, and the loop delivers that WM_PAINT only once the
        // posted messages are gone.
        window = create_window("Looped", "Looped", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                               CW_USEDEFAULT, 300, 200, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    HWND window = nullptr;
};

TEST_F(MessageLoopTest, PostedMessagesInOrderThenPaintWhenIdle) {
    for (WPARAM value : {1, 2, 3}) post_message(window, WM_USER, value, 0);
    // The step runs only when the queue is idle, after the three WM_USER messages and the
    // WM_PAINT, and its quit code 5 becomes the loop's result.
    headless::then([] { post_quit_message(5); });
    EXPECT_EQ(run_message_loop(), 5);
    EXPECT_EQ(user_values, (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(messages, (std::vector<unsigned>{WM_USER, WM_USER, WM_USER, WM_PAINT}));
}

TEST_F(MessageLoopTest, QuitComesAfterPostedMessagesAndBeforePainting) {
    // Although the quit is posted first, both WM_USER messages are still delivered before it, and
    // the pending paint is never dispatched.
    post_quit_message(5);
    for (WPARAM value : {1, 2}) post_message(window, WM_USER, value, 0);
    EXPECT_EQ(run_message_loop(), 5);
    EXPECT_EQ(messages, (std::vector<unsigned>{WM_USER, WM_USER}));
}

TEST_F(MessageLoopTest, CloseBoxDestroysTheWindowAndEndsTheLoop) {
    headless::then([this] { headless::close_window(window); });
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_FALSE(is_window(window));
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], WM_CLOSE);
    EXPECT_EQ(messages.back(), WM_DESTROY);
}

TEST_F(MessageLoopTest, LoopWithNoStepsLeftFailsAndEnds) {
    ExpectedFailures expected;
    // With no steps queued, the loop reports exactly one failure and returns -1 instead of
    // waiting.
    EXPECT_EQ(run_message_loop(), -1);
    EXPECT_EQ(take_failures().size(), 1u);
}

TEST_F(MessageLoopTest, PeekLeavesOrTakesAndSkipsDestroyedWindows) {
    // Painting both windows now leaves only the posted messages in the queue.
    update_window(window);
    HWND dialog = create_dialog("TESTDLG", window, self_destroying_procedure);
    update_window(dialog);
    post_message(dialog, WM_USER, 1, 0);
    post_message(window, WM_USER, 2, 0);
    send_message(dialog, WM_USER, 0, 0);  // destroys the dialog; its posted message goes too
    EXPECT_FALSE(is_window(dialog));
    post_message(dialog, WM_USER, 3, 0);  // to a window that is gone: dropped

    Message message;
    // Peeking with false leaves the message in place, so the next peek removes that same message.
    ASSERT_TRUE(peek_message(message, false));
    ASSERT_TRUE(peek_message(message, true));
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.wparam, 2u);
    // Only the message posted to the surviving window was left.
    EXPECT_FALSE(peek_message(message, true));
}

TEST_F(MessageLoopTest, ModalDialogDestroyedInsteadOfEndedReturnsMinusOne) {
    headless::then([] { headless::click(headless::active_window(), IDOK); });
    EXPECT_EQ(dialog_box("TESTDLG", window, destroy_instead_of_end_procedure), -1);
    EXPECT_TRUE(is_window_enabled(window));
}

TEST_F(MessageLoopTest, QuitInsideAModalDialogIsLeftForTheOuterLoop) {
    // A quit posted inside the modal loop ends the dialog with -1, and the quit stays queued, so
    // the outer loop returns its code 9.
    headless::then([] { post_quit_message(9); });
    EXPECT_EQ(dialog_box("TESTDLG", window, destroy_instead_of_end_procedure), -1);
    EXPECT_EQ(run_message_loop(), 9);
}

TEST_F(MessageLoopTest, StepsRunWhileALongOperationPumpsMessages) {
    // The way a print abort procedure pumps: take what is there, the dialog's own through it.
    abort_pressed = false;
    HWND dialog = create_dialog("TESTDLG", window, abort_dialog_procedure);
    // The step runs once the first page's pump finds the queue empty. Escape becomes IDCANCEL
    // through is_dialog_message, so the loop stops after one page.
    headless::then([dialog] { headless::press_key(dialog, VK_ESCAPE); });
    int pages = 0;
    for (; pages < 10 && !abort_pressed; ++pages) {
        Message message;
        while (!abort_pressed && peek_message(message, true)) {
            if (!is_dialog_message(dialog, message)) dispatch_message(message);
        }
    }
    EXPECT_TRUE(abort_pressed);
    EXPECT_EQ(pages, 1);
}

}  // namespace
