// Message boxes recorded and answered by the headless user; the cursor.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

using MessageBoxTest = PlatformTest;

// With no answer queued, each box returns its first button: IDOK or IDYES.
TEST_F(MessageBoxTest, UnansweredBoxesTakeTheirDefaultButton) {
    struct Case {
        unsigned style;
        int answer;
    };
    for (Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL | MB_ICONQUESTION, IDOK},
                   Case{MB_YESNO, IDYES}, Case{MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES}}) {
        EXPECT_EQ(message_box(nullptr, "Text", "Caption", c.style), c.answer) << c.style;
    }
}

TEST_F(MessageBoxTest, QueuedAnswersAreUsedInOrderAndEveryBoxIsRecorded) {
    // Queued answers are used first in, first out; the third box finds none left and takes its
    // default.
    headless::answer_next_box(IDCANCEL);
    headless::answer_next_box(IDNO);
    EXPECT_EQ(message_box(nullptr, "DataBase File Already Exits - Continue", "Build Database",
                          MB_OKCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    EXPECT_EQ(message_box(nullptr, "Second", "", MB_YESNO), IDNO);
    EXPECT_EQ(message_box(nullptr, "Third", "Add", MB_ICONINFORMATION), IDOK);

    const auto& boxes = headless::shown_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "DataBase File Already Exits - Continue");
    EXPECT_EQ(boxes[0].caption, "Build Database");
    // The style is recorded as the raw value of the flags that were passed.
    EXPECT_EQ(boxes[0].style, 0x21u);
    EXPECT_EQ(boxes[0].answer, IDCANCEL);
    // The second box was given an empty caption.
    EXPECT_EQ(boxes[1].caption, "Error");  // an empty caption shows as "Error"
    EXPECT_EQ(boxes[2].answer, IDOK);
    headless::clear_shown_boxes();
    EXPECT_TRUE(headless::shown_boxes().empty());
}

TEST_F(MessageBoxTest, AnswerTheBoxDoesNotOfferFailsAndTakesTheDefault) {
    ExpectedFailures expected;
    // MB_OK offers no No button, so the queued IDNO is reported as a failure and the default IDOK
    // is returned.
    headless::answer_next_box(IDNO);
    EXPECT_EQ(message_box(nullptr, "Delete Record Title - x?", "Delete Request", MB_OK), IDOK);
    EXPECT_EQ(take_failures().size(), 1u);
}

TEST_F(MessageBoxTest, WaitCursorIsSetAndRestored) {
    EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
    // set_cursor returns the previous cursor, which lets the caller restore it afterwards.
    HCURSOR saved = set_cursor(load_wait_cursor());
    EXPECT_EQ(saved, Cursor::arrow);
    EXPECT_EQ(headless::current_cursor(), Cursor::wait);
    EXPECT_EQ(set_cursor(saved), Cursor::wait);
    EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
}

}  // namespace
