#include "platform/qt/menu_bar_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include "platform/backend_input.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

namespace {

bool enabled_in(unsigned flags) {
    return (flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

// Whether a popup of this menu bar is still open (the user moved from one
// popup of the bar to the next).
bool popup_open_in(QMainWindow* main_window) {
    QWidget* popup = QApplication::activePopupWidget();
    auto* menu = qobject_cast<QMenu*>(popup);
    return menu != nullptr && menu->property("albumry_menu_bar").value<QObject*>() == main_window;
}

// A menu bar that asks for the lines its popups take at the window's width.
// QMenuBar's own hint counts the popups behind the gap (Help, at the right
// end) on a line of their own, and the window would grow by a line that
// nothing fills.
class WindowWideMenuBar : public QMenuBar {
  public:
    using QMenuBar::QMenuBar;
    QSize sizeHint() const override {
        QSize hint = QMenuBar::sizeHint();
        const int height = parentWidget() != nullptr ? heightForWidth(parentWidget()->width()) : -1;
        if (height > 0) hint.setHeight(height);
        return hint;
    }
};

}  // namespace

MenuBarView::MenuBarView(HWND window, QMainWindow* main_window)
    : QObject(main_window), window_(window), main_window_(main_window) {
    main_window->setMenuBar(new WindowWideMenuBar(main_window));
    QMenuBar* bar = main_window->menuBar();
    std::vector<MenuItem> left;
    std::vector<MenuItem> right;
    for (const MenuItem& popup : window->menu->items) {
        if (!popup.text.empty() && popup.text.front() == '\b') {
            MenuItem moved = popup;
            moved.text.erase(0, 1);
            right.push_back(std::move(moved));
        } else {
            left.push_back(popup);
        }
    }
    add_items(bar, left);
    if (!right.empty()) {
        // A backspace at the start of a popup's text puts it at the right end
        // of the bar: behind a separator, which the style turns into the gap
        // (AlbumryStyle). One bar, so that Left and Right go through every popup.
        bar->addSeparator();
        add_items(bar, right);
    }
    // F10 opens the bar's first popup, from where the arrows go on.
    auto* f10 =
        new QShortcut(QKeySequence(Qt::Key_F10), main_window, nullptr, nullptr, Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [bar] {
        for (QAction* action : bar->actions()) {
            if (action->menu() != nullptr && action->isEnabled() && action->isVisible()) {
                bar->setActiveAction(action);
                return;
            }
        }
    });
    refresh();
}

void MenuBarView::add_items(QWidget* container, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            if (auto* menu = qobject_cast<QMenu*>(container)) menu->addSeparator();
            continue;
        }
        QString text = to_qstring(item.text);
        if (item.flags & MF_POPUP) {
            auto* popup = new QMenu(text, container);
            popup->setProperty("albumry_menu_bar", QVariant::fromValue<QObject*>(main_window_));
            popup->installEventFilter(this);
            connect(popup, &QMenu::aboutToShow, this, [this] { popup_opening(); });
            connect(popup, &QMenu::aboutToHide, this, [this] { popup_closing(); });
            connect(popup, &QMenu::hovered, this, [this](QAction* action) {
                menu_item_highlighted(window_, action->menu() ? 0 : action->data().toInt());
            });
            add_items(popup, item.children);
            if (auto* bar = qobject_cast<QMenuBar*>(container))
                bar->addMenu(popup);
            else
                qobject_cast<QMenu*>(container)->addMenu(popup);
            continue;
        }
        auto* action = new QAction(text, container);
        action->setData(item.id);
        connect(action, &QAction::triggered, this, [this, id = item.id] { chosen_ = id; });
        container->addAction(action);
        actions_[item.id] = action;
    }
}

void MenuBarView::refresh() {
    if (!is_window(window_) || window_->menu == nullptr) return;
    for (auto& [id, action] : actions_) {
        unsigned flags = menu_item_state(window_->menu, id);
        action->setEnabled(enabled_in(flags));
        // Only a checked item shows a check mark; an unchecked one shows nothing.
        bool checked = (flags & MF_CHECKED) != 0;
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

void MenuBarView::popup_opening() {
    if (!menu_is_open(window_)) {
        chosen_ = 0;
        menu_opened(window_);  // WM_INITMENU: the procedure sets the states before the popup shows
    }
    menu_item_highlighted(window_, 0);
    refresh();
}

void MenuBarView::popup_closing() {
    // Qt hides the popup before it reports the triggered item, and the user
    // may be moving on to the next popup of the bar: decide once both are known.
    input_queue().add([self = QPointer<MenuBarView>(this), window = window_] {
        if (self.isNull() || !is_window(window) || !menu_is_open(window)) return;
        self->end_session();
    });
}

void MenuBarView::end_session() {
    if (chosen_ != 0) {
        int id = chosen_;
        chosen_ = 0;
        menu_item_chosen(window_, id);
    } else if (!popup_open_in(main_window_)) {
        menu_closed(window_);
    }
}

bool MenuBarView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        is_window(window_) && menu_is_open(window_)) {
        // F1 over an open menu: the window may ask for help on the highlighted
        // item, which is the one Qt shows active now (none once the pointer has left).
        QAction* active = static_cast<QMenu*>(watched)->activeAction();
        menu_item_highlighted(window_, active && !active->menu() ? active->data().toInt() : 0);
        if (int id = menu_idle(window_); id != 0) {
            chosen_ = id;
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
