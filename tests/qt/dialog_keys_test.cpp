// Enter, Escape and the close box of a dialog go to the layer, as commands or
// WM_CLOSE for the procedure to take or ignore; they never end a dialog by
// themselves, and a focused push button does not click itself on Enter.
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt_fixture.h"
#include "resources/find_ids.h"

namespace {

// Like the find dialog: ignores IDOK and IDCANCEL, ends only on its Cancel button.
LRESULT find_like_dialog(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    QtTest::recording_dialog(dialog, message, wparam, lparam);
    if (message == WM_COMMAND && wparam == FIND_CANCEL) {
        end_dialog(dialog, FIND_CANCEL);
        return 1;
    }
    return 0;
}

// Like the About box: IDOK and IDCANCEL end it with their id.
LRESULT about_like_dialog(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    QtTest::recording_dialog(dialog, message, wparam, lparam);
    if (message == WM_COMMAND && (wparam == IDOK || wparam == IDCANCEL)) {
        end_dialog(dialog, LRESULT(wparam));
        return 1;
    }
    return 0;
}

// Runs `user` inside the dialog's own modal loop, as soon as the loop waits for
// input; should the dialog still run afterwards, ends it with -99 so that a
// fault fails the test instead of hanging it.
void inside_the_loop(std::function<void(HWND)> user) {
    QTimer::singleShot(0, [user] {
        HWND dialog = active_modal_dialog();
        ASSERT_NE(dialog, nullptr);
        user(dialog);
        QPointer<QWidget> shown = QtTest::widget_of(dialog);
        QTimer::singleShot(0, [dialog, shown] {
            QTimer::singleShot(0, [dialog, shown] {
                if (!shown.isNull() && !dialog->ended) end_dialog(dialog, -99);
            });
        });
    });
}

std::vector<WPARAM> commands() {
    std::vector<WPARAM> ids;
    for (const SeenMessage& m : QtTest::seen_of(WM_COMMAND)) ids.push_back(m.wparam);
    return ids;
}

class QtDialogKeys : public QtTest {};

TEST_F(QtDialogKeys, EnterAndEscapeDoNotEndADialogWhoseProcedureIgnoresThem) {
    bool open_after_keys = false;
    inside_the_loop([&](HWND dialog) {
        QWidget* title = widget_of(dialog_item(dialog, FIND_TITLE));
        QTest::keyClick(title, Qt::Key_Return);
        QTest::keyClick(title, Qt::Key_Escape);
        // A focused push button: Enter still goes to the layer, not to the button.
        auto* find = item_widget<QPushButton>(dialog, FIND_FIND);
        find->setFocus();
        QTest::keyClick(find, Qt::Key_Enter);
        QTimer::singleShot(0, [dialog, &open_after_keys] {
            open_after_keys = is_window(dialog) && !dialog->ended && widget_of(dialog)->isVisible();
            QTest::mouseClick(item_widget<QPushButton>(dialog, FIND_CANCEL), Qt::LeftButton);
        });
    });
    LRESULT result = dialog_box("FIND", nullptr, find_like_dialog);
    EXPECT_TRUE(open_after_keys);
    EXPECT_EQ(result, FIND_CANCEL);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDOK, IDCANCEL, IDOK, FIND_CANCEL}));
}

TEST_F(QtDialogKeys, EnterAndEscapeEndADialogWhoseProcedureTakesThem) {
    for (auto [key, expected] : {std::pair{Qt::Key_Return, IDOK}, {Qt::Key_Escape, IDCANCEL}}) {
        seen().clear();
        inside_the_loop([key = key](HWND dialog) { QTest::keyClick(widget_of(dialog), key); });
        EXPECT_EQ(dialog_box("AboutBox", nullptr, about_like_dialog), expected);
    }
}

TEST_F(QtDialogKeys, TheCloseBoxAsksTheProcedureAndNothingCloses) {
    HWND dialog = create_dialog("FIND", nullptr, find_like_dialog);
    ASSERT_NE(dialog, nullptr);
    QWidget* shown = widget_of(dialog);
    ASSERT_TRUE(shown->isVisible());
    shown->close();
    settle();
    EXPECT_EQ(seen_of(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(shown->isVisible()) << "the procedure did not end the dialog";

    // While the dialog is disabled (a modal dialog of its own runs), the close box does nothing.
    seen().clear();
    enable_window(dialog, false);
    shown->close();
    settle();
    EXPECT_TRUE(seen_of(WM_CLOSE).empty());
    destroy_window(dialog);
}

}  // namespace
