#include "platform/qt/label_room.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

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
        if (same_line && other.left() > own.left()) edge = std::min(edge, other.left() - 2);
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

}  // namespace

void widen_crowded_labels(QWidget* dialog) {
    for (auto* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!grows_rightwards(control)) continue;
        int wanted = control->sizeHint().width();
        if (wanted <= control->width()) continue;
        int width = std::min(wanted, room_edge(dialog, control) - control->x() + 1);
        if (width > control->width()) control->resize(width, control->height());
    }
}
