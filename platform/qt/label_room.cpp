#include "platform/qt/label_room.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

// Blank pixels kept between a label's end and the control after it on its line,
// so that its last letter never touches the next box or button.
int gap_before_neighbour(QWidget* label) {
    return std::max(3, label->fontMetrics().averageCharWidth() / 2 + 1);
}

// The rightmost pixel the button's label may reach.
int room_edge(QWidget* dialog, QWidget* button) {
    QRect own = button->geometry();
    int edge = dialog->width() - 3;
    for (auto* sibling : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == button || !sibling->isVisibleTo(dialog)) continue;
        QRect other = sibling->geometry();
        if (qobject_cast<QGroupBox*>(sibling)) {
            if (other.contains(own.center())) edge = std::min(edge, other.right() - 3);
            continue;
        }
        bool same_line = other.top() <= own.bottom() && other.bottom() >= own.top();
        if (same_line && other.left() > own.left())
            edge = std::min(edge, other.left() - gap_before_neighbour(button));
    }
    return edge;
}

// A label that runs from its left edge to the right: the label of a check box
// or radio button, or a left-aligned single-line text.
bool grows_rightwards(QWidget* control) {
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) return true;
    auto* text = qobject_cast<QLabel*>(control);
    return text != nullptr && !text->wordWrap() && text->pixmap().isNull() &&
           (text->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
}

// Down to three quarters of the dialog font, in half points, until the label fits.
void shrink_to_fit(QWidget* control, int room) {
    QFont font = control->parentWidget()->font();
    const qreal smallest = font.pointSizeF() * 0.75;
    while (control->sizeHint().width() > room && font.pointSizeF() - 0.5 >= smallest) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

void widen(QWidget* dialog, QWidget* control) {
    if (!grows_rightwards(control)) return;
    int wanted = control->sizeHint().width();
    if (wanted <= control->width()) return;
    int room = std::max(control->width(), room_edge(dialog, control) - control->x() + 1);
    if (wanted > room) {
        shrink_to_fit(control, room);
        wanted = control->sizeHint().width();
    }
    int width = std::min(wanted, room);
    if (width > control->width()) control->resize(width, control->height());
}

}  // namespace

void widen_crowded_labels(QWidget* dialog) {
    for (auto* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        widen(dialog, control);
}

void widen_crowded_label(QWidget* label) {
    QWidget* dialog = label->parentWidget();
    if (dialog != nullptr && dialog->isVisible()) widen(dialog, label);
}
