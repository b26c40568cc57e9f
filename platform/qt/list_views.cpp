#include "platform/qt/list_views.h"

#include <QSignalBlocker>

#include "platform/backend_input.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

namespace {

Qt::FocusPolicy focus_policy_of(HWND control) {
    return (control->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

QStringList entries_of(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list.append(to_qstring(item));
    return list;
}

}  // namespace

ListBoxView::ListBoxView(HWND control, QWidget* parent) : QListWidget(parent), LayerView(control) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(focus_policy_of(control));
    setVerticalScrollBarPolicy((control->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    setFrameShape((control->style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0) return;
        input_queue().add(this, [row](HWND list) {
            if (list->control.selected != row) user_selected_item(list, row);
        });
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        int row = this->row(item);
        input_queue().add(this, [row](HWND list) { user_double_clicked_item(list, row); });
    });
}

// Qt makes the first entry current when a list without one gains the focus
// from the keyboard. That is no choice of the user's: a file dialog would enter
// the directory or take the file name. The layer's selection stays as it is;
// the arrow keys choose.
void ListBoxView::focusInEvent(QFocusEvent* event) {
    showing_ = true;
    QListWidget::focusInEvent(event);
    if (currentRow() != window_->control.selected) setCurrentRow(window_->control.selected);
    showing_ = false;
}

void ListBoxView::refresh(WindowChange change) {
    if (change == WindowChange::control) {
        const ControlState& state = window_->control;
        showing_ = true;
        QStringList entries = entries_of(state.items);
        QStringList shown;
        for (int i = 0; i < count(); ++i) shown.append(item(i)->text());
        // An unchanged list is not rebuilt, which would lose its scroll position.
        if (entries != shown) {
            clear();
            addItems(entries);
        }
        if (currentRow() != state.selected) setCurrentRow(state.selected);
        if (state.selected >= 0) scrollToItem(item(state.selected));
        showing_ = false;
    }
    refresh_control_basics(this, window_, change);
}

ComboBoxView::ComboBoxView(HWND control, QWidget* parent) : QComboBox(parent), LayerView(control) {
    setEditable(false);
    setFocusPolicy(focus_policy_of(control));
    // activated is the user's pick only, never a change made from the layer.
    connect(this, &QComboBox::activated, this, [this](int index) {
        input_queue().add(this, [index](HWND list) { user_selected_item(list, index); });
    });
}

void ComboBoxView::refresh(WindowChange change) {
    if (change == WindowChange::control) {
        const ControlState& state = window_->control;
        QSignalBlocker quiet(this);
        QStringList entries = entries_of(state.items);
        QStringList shown;
        for (int i = 0; i < count(); ++i) shown.append(itemText(i));
        if (entries != shown) {
            clear();
            addItems(entries);
        }
        setCurrentIndex(state.selected);
    }
    refresh_control_basics(this, window_, change);
}
