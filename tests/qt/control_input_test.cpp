// The user's actions on controls reach the layer as the notifications a
// procedure expects, and every control shows the layer's state, not what Qt
// would have done by itself: check boxes and radio buttons that do not
// change, a scroll bar thumb that returns to where the procedure put it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "qt_fixture.h"
#include "resources/file_dialog_ids.h"
#include "resources/find_ids.h"
#include "resources/query_ids.h"

namespace {

// SEARCH: title 701, comments 739 (multi-line), scroll bar 738, "Rock" 718, "MEDIA_CD" 731.
// FIND: media list 346. Open: file list 904.

// What the procedure does with a click or a scroll: nothing, or what a query
// dialog does (mark the clicked box; move the thumb to `thumb_target`).
bool procedure_marks = false;
// Zero means the procedure leaves the scroll bar alone; any other value is the position it moves
// the thumb to on every WM_VSCROLL, so case 0 proves the layer puts the thumb back by itself.
int thumb_target = 0;

// Every message is recorded before the procedure reacts, so seen() holds the click or scroll even
// in cases where the procedure then changes the control. The control id is read from wparam and
// the notification from lparam. It always returns 0.
LRESULT query_like_dialog(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    QtTest::recording_dialog(dialog, message, wparam, lparam);
    if (message == WM_COMMAND && lparam == BN_CLICKED && procedure_marks)
        check_button(dialog, int(wparam), true);
    if (message == WM_VSCROLL && thumb_target != 0)
        set_scroll_pos(dialog, QUERY_SCROLL_BAR, thumb_target, true);
    return 0;
}

class QtControlInput : public QtTest {
  protected:
    // Both globals live at file scope and outlive a test, so they are reset here; otherwise a case
    // with procedure_marks or thumb_target set would leak into the next test.
    void SetUp() override {
        QtTest::SetUp();
        procedure_marks = false;
        thumb_target = 0;
    }
    // The dialog gets query_like_dialog as its procedure. Clearing seen() after settle() drops the
    // messages from creating and showing it, so each check counts only what the test's own input
    // caused.
    HWND open_dialog(const char* name) {
        HWND dialog = create_dialog(name, nullptr, query_like_dialog);
        EXPECT_NE(dialog, nullptr);
        show_window(dialog, SW_SHOW);  // the file dialogs' templates leave that to dialog_box
        settle();
        seen().clear();
        return dialog;
    }
    // Keeps the order in which the WM_COMMAND messages arrived, so two clicks on one control give
    // that id twice.
    static std::vector<WPARAM> commands(int notification) {
        std::vector<WPARAM> ids;
        for (const SeenMessage& m : seen_of(WM_COMMAND)) {
            if (m.lparam == notification) ids.push_back(m.wparam);
        }
        return ids;
    }
};

TEST_F(QtControlInput, CheckBoxesAndRadioButtonsShowOnlyWhatTheProcedureSets) {
    struct Case {
        const char* what;
        int id;
        bool checked_before;
        bool procedure_marks;
    };
    const Case cases[] = {
        {"check box, procedure ignores the click", STYLE_ROCK, false, false},
        {"check box, procedure marks it", STYLE_ROCK, false, true},
        {"checked check box, procedure ignores the click", STYLE_ROCK, true, false},
        {"radio button, procedure ignores the click", MEDIA_CD, false, false},
        {"radio button, procedure marks it", MEDIA_CD, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = open_dialog("SEARCH");
        // The start state is set after seen() was cleared, so the exact single BN_CLICKED expected
        // below also requires that check_button reports nothing.
        check_button(dialog, c.id, c.checked_before);
        procedure_marks = c.procedure_marks;
        auto* button = item_widget<QAbstractButton>(dialog, c.id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_EQ(commands(BN_CLICKED), std::vector<WPARAM>{WPARAM(c.id)});
        // Qt alone would toggle the box. Here an unchecked box the procedure ignores stays false,
        // a checked one it ignores stays true, and only a mark from the procedure makes an
        // unchecked box true.
        bool expected = c.checked_before || c.procedure_marks;
        EXPECT_EQ(is_button_checked(dialog, c.id), expected);
        // The layer's state and the Qt widget must agree; checking only is_button_checked would
        // miss a widget that still shows Qt's own toggle.
        EXPECT_EQ(button->isChecked(), expected);
        destroy_window(dialog);
    }
}

// Fills a slider option from the bar's current range, steps and position, so the style computes
// the same geometry the bar uses to decide which part a press hits. Clicking at the centre of the
// returned rect then lands on that part.
QRect part_of(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // Without this flag the style would measure a horizontal bar as a vertical one.
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

TEST_F(QtControlInput, ScrollBarActionsBecomeScrollCodesAndTheThumbStaysWithTheLayer) {
    struct Case {
        const char* what;
        QStyle::SubControl part;
        int code;
        int procedure_moves_to;  // 0: the procedure leaves the thumb alone
    };
    const Case cases[] = {
        {"lower arrow", QStyle::SC_ScrollBarAddLine, SB_LINEDOWN, 0},
        {"upper arrow", QStyle::SC_ScrollBarSubLine, SB_LINEUP, 0},
        {"shaft below the thumb", QStyle::SC_ScrollBarAddPage, SB_PAGEDOWN, 0},
        {"shaft above the thumb", QStyle::SC_ScrollBarSubPage, SB_PAGEUP, 0},
        {"lower arrow, procedure steps on", QStyle::SC_ScrollBarAddLine, SB_LINEDOWN, 6},
        {"shaft below, procedure jumps to the end", QStyle::SC_ScrollBarAddPage, SB_PAGEDOWN, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND dialog = open_dialog("SEARCH");
        // The range is set without redraw and the position with it, so the widget is drawn once,
        // with the thumb at 5.
        set_scroll_range(dialog, QUERY_SCROLL_BAR, 1, 100, false);
        set_scroll_pos(dialog, QUERY_SCROLL_BAR, 5, true);
        thumb_target = c.procedure_moves_to;
        auto* bar = item_widget<QScrollBar>(dialog, QUERY_SCROLL_BAR);
        ASSERT_NE(bar, nullptr);
        QRect part = part_of(bar, c.part);
        // An empty rect means the style gives that part no area; a click at its centre would then
        // hit some other part.
        ASSERT_TRUE(part.isValid());
        QTest::mouseClick(bar, Qt::LeftButton, {}, part.center());
        settle();
        std::vector<SeenMessage> scrolls = seen_of(WM_VSCROLL);
        // One click must give exactly one WM_VSCROLL; a repeat from auto-scroll would count as a
        // second.
        ASSERT_EQ(scrolls.size(), 1u);
        EXPECT_EQ(int(scrolls[0].wparam), c.code);
        // For a case with 0 the thumb must be back at 5 wherever Qt moved it; for "lower arrow,
        // procedure steps on" it must be at 6, the procedure's value.
        int expected = c.procedure_moves_to != 0 ? c.procedure_moves_to : 5;
        EXPECT_EQ(get_scroll_pos(dialog, QUERY_SCROLL_BAR), expected);
        EXPECT_EQ(bar->value(), expected);
        EXPECT_EQ(bar->sliderPosition(), expected);
        destroy_window(dialog);
    }
}

TEST_F(QtControlInput, DraggingTheThumbTracksThenPositionsThenReturnsToTheLayer) {
    HWND dialog = open_dialog("SEARCH");
    set_scroll_range(dialog, QUERY_SCROLL_BAR, 1, 100, false);
    set_scroll_pos(dialog, QUERY_SCROLL_BAR, 5, true);
    auto* bar = item_widget<QScrollBar>(dialog, QUERY_SCROLL_BAR);
    QPoint grab = part_of(bar, QStyle::SC_ScrollBarSlider).center();
    // Half the bar's height below the thumb's centre is far enough to land on a higher position in
    // the range 1 to 100.
    QPoint drop = grab + QPoint(0, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // The move is built by hand so that it carries the held left button in its buttons; the bar
    // only drags while that button is down.
    QMouseEvent move(QEvent::MouseMove, drop, bar->mapToGlobal(drop), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    settle();
    // While the drag lasts, the Qt thumb follows the mouse, not the layer's position.
    EXPECT_GT(bar->sliderPosition(), 5) << "the dragged thumb follows the mouse";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, drop);
    settle();

    std::vector<SeenMessage> scrolls = seen_of(WM_VSCROLL);
    // Each move sends SB_THUMBTRACK, and the release sends SB_THUMBPOSITION with the new position
    // in lparam.
    ASSERT_GE(scrolls.size(), 2u);
    EXPECT_EQ(int(scrolls.front().wparam), SB_THUMBTRACK);
    EXPECT_EQ(int(scrolls.back().wparam), SB_THUMBPOSITION);
    EXPECT_GT(scrolls.back().lparam, 5);
    // thumb_target is 0 here, so the layer restores the position 5 it holds once the mouse is
    // released.
    EXPECT_EQ(bar->sliderPosition(), 5) << "the procedure did not move it";
    destroy_window(dialog);
}

TEST_F(QtControlInput, TypingReachesTheLayerWithinTheLimitAndWithItsLineBreaks) {
    HWND dialog = open_dialog("SEARCH");
    auto* title = item_widget<QLineEdit>(dialog, QUERY_TITLE);
    QTest::keyClicks(title, "Abbey");
    settle();
    EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Abbey");
    EXPECT_FALSE(commands(EN_CHANGE).empty());

    // The field is emptied first, so the limit of 3 counts from zero and "abcdef" keeps exactly
    // "abc".
    set_item_text(dialog, QUERY_TITLE, "");
    limit_item_text(dialog, QUERY_TITLE, 3);
    QTest::keyClicks(title, "abcdef");
    settle();
    EXPECT_EQ(item_text(dialog, QUERY_TITLE), "abc");
    EXPECT_EQ(title->text(), "abc");

    seen().clear();
    auto* comments = item_widget<QPlainTextEdit>(dialog, QUERY_COMMENTS);
    QTest::keyClicks(comments, "one");
    QTest::keyClick(comments, Qt::Key_Return);
    QTest::keyClicks(comments, "two");
    settle();
    // The layer hands line breaks on as "\r\n", not as the single newline the Qt widget stores.
    EXPECT_EQ(item_text(dialog, QUERY_COMMENTS), "one\r\ntwo");
    EXPECT_TRUE(commands(BN_CLICKED).empty()) << "Enter in a multi-line edit is a line break";
    destroy_window(dialog);
}

TEST_F(QtControlInput, AnOldLatin1TextKeepsItsBytesUntilTheUserChangesIt) {
    HWND dialog = open_dialog("SEARCH");
    auto* title = item_widget<QLineEdit>(dialog, QUERY_TITLE);
    // The layer holds the single Latin-1 byte; the widget must show the decoded character, which
    // the expectation below spells as its two-byte UTF-8 form.
    set_item_text(dialog, QUERY_TITLE, "Caf\xE9 del Mar");
    settle();
    EXPECT_EQ(title->text(), QString::fromUtf8("Caf\xC3\xA9 del Mar"));

    // Moving through the text and selecting it change nothing of the bytes.
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClick(title, Qt::Key_Home, Qt::ShiftModifier);
    settle();
    // Navigation and selection leave the stored bytes as they were, and no EN_CHANGE is sent.
    EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Caf\xE9 del Mar");
    EXPECT_TRUE(commands(EN_CHANGE).empty());

    // Typing writes the changed text as Albumry writes texts: in UTF-8.
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClicks(title, "!");
    settle();
    // After a real edit the whole text is written back in UTF-8, so the single byte becomes two
    // and "!" follows.
    EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Caf\xC3\xA9 del Mar!");
    destroy_window(dialog);
}

TEST_F(QtControlInput, SelectionsTravelBothWays) {
    HWND dialog = open_dialog("SEARCH");
    auto* title = item_widget<QLineEdit>(dialog, QUERY_TITLE);
    set_item_text(dialog, QUERY_TITLE, "Hello");
    // Start 0 and end -1 select the whole text, the five letters of "Hello".
    select_item_text(dialog, QUERY_TITLE, 0, -1);
    EXPECT_EQ(title->selectedText(), "Hello");

    QTest::keyClick(title, Qt::Key_End);
    // From the end of "Hello" (5), two Shift+Left select back to 3, so the layer must read start 3
    // and end 5.
    QTest::keyClick(title, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(title, Qt::Key_Left, Qt::ShiftModifier);
    settle();
    int start = -1, end = -1;
    get_item_selection(dialog, QUERY_TITLE, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 5);

    // Typing in the middle keeps the caret where the user put it.
    QTest::keyClick(title, Qt::Key_Home);
    QTest::keyClicks(title, "Oh ");
    settle();
    // "Oh " is three characters typed at 0, so the caret ends at 3 with an empty selection at
    // 3..3; writing the text back must not move it.
    EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Oh Hello");
    EXPECT_EQ(title->cursorPosition(), 3);
    get_item_selection(dialog, QUERY_TITLE, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    destroy_window(dialog);
}

TEST_F(QtControlInput, ListBoxReportsClicksArrowKeysAndDoubleClicks) {
    HWND dialog = open_dialog("Open");
    for (const char* name : {"a.rel", "b.rel", "c.rel"})
        list_add(dialog, OPEN_DIALOG_BASE + FILE_LIST, name);
    auto* list = item_widget<QListWidget>(dialog, OPEN_DIALOG_BASE + FILE_LIST);
    ASSERT_EQ(list->count(), 3);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    settle();
    // Clicking row 1 selects it, and Down moves to row 2; each change sends one LBN_SELCHANGE with
    // the list's id.
    EXPECT_EQ(list_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST), 1);
    QTest::keyClick(list, Qt::Key_Down);
    settle();
    EXPECT_EQ(list_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST), 2);
    EXPECT_EQ(commands(LBN_SELCHANGE),
              (std::vector<WPARAM>{OPEN_DIALOG_BASE + FILE_LIST, OPEN_DIALOG_BASE + FILE_LIST}));

    // The selection changes above are dropped, so only the double click's notifications are
    // counted below.
    seen().clear();
    // A double click as the window system delivers it: a click, then the double click.
    QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    // Qt delivers a double click as a press and release followed by the double-click event, so the
    // first click is sent on its own to match that.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    settle();
    EXPECT_EQ(list_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST), 0);
    // Exactly one LBN_DBLCLK for the pair of clicks.
    EXPECT_EQ(commands(LBN_DBLCLK), std::vector<WPARAM>{OPEN_DIALOG_BASE + FILE_LIST});

    // A selection the procedure makes is shown and not reported back.
    seen().clear();
    // A selection set by the procedure through the layer must reach the widget without coming back
    // as LBN_SELCHANGE.
    list_set_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST, 2);
    settle();
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(commands(LBN_SELCHANGE).empty());
    destroy_window(dialog);
}

TEST_F(QtControlInput, AListTabbedIntoChoosesNothingUntilAnArrowKey) {
    HWND dialog = open_dialog("Open");
    for (const char* name : {"[..]", "a.rel"}) list_add(dialog, OPEN_DIALOG_BASE + FILE_LIST, name);
    auto* list = item_widget<QListWidget>(dialog, OPEN_DIALOG_BASE + FILE_LIST);
    // A focus event with the Tab reason is sent directly, so only the list receives it and focus
    // moves nowhere else.
    QFocusEvent tabbed_in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &tabbed_in);
    settle();
    EXPECT_TRUE(commands(LBN_SELCHANGE).empty()) << "entering [..] by Tab would leave the folder";
    EXPECT_EQ(list_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST), -1);
    // Both the layer and the widget must show no current row; -1 means nothing is chosen.
    EXPECT_EQ(list->currentRow(), -1);

    // The first Down chooses row 0 and reports it once.
    QTest::keyClick(list, Qt::Key_Down);
    settle();
    EXPECT_EQ(commands(LBN_SELCHANGE), std::vector<WPARAM>{OPEN_DIALOG_BASE + FILE_LIST});
    EXPECT_EQ(list_selection(dialog, OPEN_DIALOG_BASE + FILE_LIST), 0);
    destroy_window(dialog);
}

TEST_F(QtControlInput, DropDownListReportsThePick) {
    HWND dialog = open_dialog("FIND");
    for (const char* name : {"Long Play Album - LP", "Any Media", "Cassette Tape"})
        list_add(dialog, FIND_MEDIA_LIST, name);
    // The choice goes by text, so it holds whatever position sorting gives the item.
    list_select_string(dialog, FIND_MEDIA_LIST, "Any Media");
    auto* combo = item_widget<QComboBox>(dialog, FIND_MEDIA_LIST);
    // Sorted, "Any Media" comes before "Cassette Tape" and "Long Play Album - LP", so it is item 0
    // although it was added second.
    EXPECT_EQ(combo->itemText(0), "Any Media") << "the layer sorts; the view shows its order";
    EXPECT_EQ(combo->currentText(), "Any Media");
    // Down from "Any Media" picks the next sorted item, "Cassette Tape", and sends one
    // CBN_SELCHANGE.
    QTest::keyClick(combo, Qt::Key_Down);
    settle();
    EXPECT_EQ(item_text(dialog, FIND_MEDIA_LIST), "Cassette Tape");
    EXPECT_EQ(commands(CBN_SELCHANGE), std::vector<WPARAM>{FIND_MEDIA_LIST});
    destroy_window(dialog);
}

// Tab goes through the find dialog's tab stops in template order, its two
// lists included, and comes round to the title again.
TEST_F(QtControlInput, TabReachesEveryTabStopOfTheFindDialog) {
    HWND dialog = open_dialog("Find");
    QWidget* title = widget_of(dialog_item(dialog, 301));
    ASSERT_NE(title, nullptr);
    // Focus and Tab navigation act only in the active window, so the dialog is activated before
    // focus is put on control 301.
    widget_of(dialog)->activateWindow();
    QApplication::setActiveWindow(widget_of(dialog));
    title->setFocus(Qt::OtherFocusReason);
    settle();
    std::vector<int> reached;
    // At most 12 presses: one more than the 11 stops expected, so the loop ends even if focus
    // never returns to 301.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        // The focused Qt widget may be a child inside a control, so the id comes from the layer
        // view that contains it.
        LayerView* view = view_containing(QApplication::focusWidget());
        ASSERT_NE(view, nullptr);
        reached.push_back(control_id(view->window()));
        if (reached.back() == 301) break;
    }
    EXPECT_EQ(reached, (std::vector<int>{304, 305, 306, 309, 312, 315, 339, 341, 347, 346, 301}));
    destroy_window(dialog);
}

}  // namespace
