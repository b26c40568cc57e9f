// Modal dialogs nest on Qt as they do on the layer: a dialog opens a dialog,
// which shows a message box; each waits in its own loop with its owner
// disabled, and they unwind innermost first with their own results.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qt_fixture.h"
#include "resources/find_ids.h"

namespace {

struct Nesting {
    LRESULT inner_result = 0;
    int box_answer = 0;
    bool outer_disabled_meanwhile = false;
    bool outer_enabled_after = false;
};
Nesting nesting;

// The About box's OK asks a question, then ends the About box.
LRESULT inner_dialog(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && wparam == IDOK) {
        nesting.box_answer = message_box(dialog, "Leave the About box?", "Nested", MB_OKCANCEL);
        end_dialog(dialog, 5);
        return 1;
    }
    return 0;
}

// The find dialog's Find button opens the About box, then ends the find dialog.
LRESULT outer_dialog(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && wparam == FIND_FIND) {
        nesting.inner_result = dialog_box("AboutBox", dialog, inner_dialog);
        nesting.outer_enabled_after = is_window_enabled(dialog);
        end_dialog(dialog, 7);
        return 1;
    }
    return 0;
}

// Runs `act` once `ready` holds, looking again every few milliseconds while
// the loops run; gives up after a second, which the expectations then show.
void when(std::function<bool()> ready, std::function<void()> act, int tries = 200) {
    QTimer::singleShot(5, [ready, act, tries] {
        if (ready()) {
            act();
        } else if (tries > 0) {
            when(ready, act, tries - 1);
        }
    });
}

class QtNestedDialogs : public QtTest {};

TEST_F(QtNestedDialogs, ADialogOpensADialogThatAsksAndTheyUnwindInOrder) {
    nesting = {};
    HWND outer = nullptr;
    when([&] { return (outer = active_modal_dialog()) != nullptr; },
         [&] { QTest::mouseClick(item_widget<QPushButton>(outer, FIND_FIND), Qt::LeftButton); });
    when([&] { return active_modal_dialog() != nullptr && active_modal_dialog() != outer; },
         [&] {
             HWND inner = active_modal_dialog();
             nesting.outer_disabled_meanwhile = !is_window_enabled(outer);
             QTest::keyClick(widget_of(inner), Qt::Key_Return);
         });
    when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             box->button(QMessageBox::Cancel)->click();
         });

    // Should a step never come, everything still open is ended, so that the
    // test fails instead of hanging; the guard cancels this once the test is over.
    QObject guard;
    std::function<void()> unwind = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->close();
        if (HWND dialog = active_modal_dialog()) end_dialog(dialog, -99);
        QTimer::singleShot(100, &guard, unwind);
    };
    QTimer::singleShot(5000, &guard, unwind);

    EXPECT_EQ(dialog_box("FIND", nullptr, outer_dialog), 7);
    EXPECT_EQ(nesting.inner_result, 5);
    EXPECT_EQ(nesting.box_answer, IDCANCEL);
    EXPECT_TRUE(nesting.outer_disabled_meanwhile) << "the owner waits while its dialog runs";
    EXPECT_TRUE(nesting.outer_enabled_after);
}

}  // namespace
