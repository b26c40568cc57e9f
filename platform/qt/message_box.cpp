/*
 * Runs a modal message box described by MB_* style bits. The icon and button-set bits choose the
 * QMessageBox icon and buttons, and the clicked button comes back as an ID answer. When no button
 * is clicked, the answer is the one for the set.
 */
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/messages.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/window_stacking.h"

namespace {

QMessageBox::Icon icon_of(unsigned style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
    int answer_when_closed;  // the close box and Escape
};

// Closing the box answers IDCANCEL when the set has Cancel, IDNO for Yes/No, and IDOK for a lone
// OK. Any other type bits give a lone OK.
ButtonSet buttons_of(unsigned style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, IDCANCEL};
        case MB_YESNOCANCEL:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                    IDCANCEL};
        case MB_YESNO:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, IDNO};
        default:
            return {QMessageBox::Ok, QMessageBox::Ok, IDOK};
    }
}

int answer_of(QMessageBox::StandardButton button, int answer_when_closed) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return answer_when_closed;
    }
}

}  // namespace

int run_message_box(QWidget* owner, const QString& text, const QString& caption, unsigned style) {
    ButtonSet set = buttons_of(style);
    QMessageBox box(icon_of(style), caption, text, set.buttons);
    box.setDefaultButton(set.default_button);
    // Plain text, so characters that look like markup in the message appear as written.
    box.setTextFormat(Qt::PlainText);
    // The box sizes itself to its text and buttons; a row as wide as the
    // caption needs keeps the title bar from cutting the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The spacer sits in a new bottom row that spans every column, with zero height.
        grid->addItem(new QSpacerItem(width_for_caption(caption), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    keep_above(&box, owner);
    if (owner != nullptr) {
        // adjustSize gives the final size before centring. For example, with an owner frame
        // centred at (500,400) and a 300x120 box, the box moves to (350,340).
        box.adjustSize();
        QRect frame = owner->window()->frameGeometry();
        box.move(frame.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    // A box that interrupts a long operation is answered with the pointer, not
    // under the wait cursor; the cursor in force comes back afterwards.
    const bool overridden = QApplication::overrideCursor() != nullptr;
    if (overridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (overridden) QApplication::restoreOverrideCursor();
    auto* clicked = box.clickedButton();
    // If no button was clicked, clickedButton is null and the set's answer for a closed box is
    // used.
    return answer_of(clicked ? box.standardButton(clicked) : QMessageBox::NoButton,
                     set.answer_when_closed);
}
