// Message boxes: the layer's styles shown with Qt's icons and buttons, and the
// button pressed answered as the layer's id.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "qt_fixture.h"

namespace {

class QtMessageBoxes : public QtTest {};

TEST_F(QtMessageBoxes, StylesMapToIconsAndButtonsAndTheAnswerIsThePressedButton) {
    struct Case {
        unsigned style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        // With NoButton the box is closed by its close box, and the answer checks what closing
        // maps to: IDOK for MB_OK, IDCANCEL for MB_YESNOCANCEL.
        QMessageBox::StandardButton press;  // NoButton: the close box
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::NoButton, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Question,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, IDCANCEL},
        {MB_YESNO | MB_ICONHAND, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, IDNO},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, IDYES},
        {MB_YESNOCANCEL, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString text, caption;
        // Fires inside message_box's own modal loop, so the references to this iteration's locals
        // and case are still live when it reads the box and presses.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = box->standardButtons();
            text = box->text();
            caption = box->windowTitle();
            if (c.press == QMessageBox::NoButton)
                box->close();
            else
                box->button(c.press)->click();
        });
        // The caption passed is empty and the expected title is "Error", so an empty caption must
        // be shown as "Error".
        EXPECT_EQ(message_box(nullptr, "Record Added!", "", c.style), c.answer);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(text, "Record Added!");
        EXPECT_EQ(caption, "Error");
    }
}

}  // namespace
