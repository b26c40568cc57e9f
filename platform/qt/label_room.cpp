#include "platform/qt/label_room.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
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

}  // namespace

void widen_crowded_labels(QWidget* dialog) {
    for (auto* button : dialog->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) continue;
        int wanted = button->sizeHint().width();
        if (wanted <= button->width()) continue;
        int width = std::min(wanted, room_edge(dialog, button) - button->x() + 1);
        if (width > button->width()) button->resize(width, button->height());
    }
}
