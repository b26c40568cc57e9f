// The busy cursor is Qt's wait cursor and any other restores the normal
// pointer, which never vanishes; a message box shows the pointer even under
// the busy cursor; is_key_down follows the keys Qt reports.
#include <QAbstractButton>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "qt_fixture.h"

namespace {

class QtCursorAndKeys : public QtTest {};

TEST_F(QtCursorAndKeys, TheWaitCursorComesAndGoes) {
    // The cursor after the wait cursor may be the arrow or none; either way the override must go,
    // so the pointer stays visible.
    for (Cursor after : {Cursor::arrow, Cursor::none}) {
        HCURSOR saved = set_cursor(load_wait_cursor());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        set_cursor(after);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Setting back the cursor the wait cursor replaced leaves the application as the test
        // found it.
        set_cursor(saved);
    }
}

TEST_F(QtCursorAndKeys, AMessageBoxUnderTheWaitCursorShowsThePointer) {
    HCURSOR saved = set_cursor(load_wait_cursor());
    Qt::CursorShape during = Qt::WaitCursor;
    // With a zero timeout this runs inside the message box's modal loop, while it is shown. A
    // missing override is recorded as a blank cursor, so it fails the arrow check.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                : Qt::BlankCursor;
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(message_box(nullptr, "Record Added!", "", MB_OK), IDOK);
    EXPECT_EQ(during, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    // Once the box closes, the saved wait cursor is set again.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "it comes back";
    set_cursor(saved);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// is_key_down reports only keys Qt has seen pressed and not yet released; Return is never pressed
// here, so it stays false.
TEST_F(QtCursorAndKeys, KeysAreDownBetweenPressAndRelease) {
    QWidget somewhere;
    EXPECT_FALSE(is_key_down(VK_F1));
    QTest::keyPress(&somewhere, Qt::Key_F1);
    EXPECT_TRUE(is_key_down(VK_F1));
    EXPECT_FALSE(is_key_down(VK_RETURN));
    QTest::keyRelease(&somewhere, Qt::Key_F1);
    EXPECT_FALSE(is_key_down(VK_F1));
}

}  // namespace
