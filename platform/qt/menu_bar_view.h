// The menu bar of a top-level window, built once from the window's menu
// record: popups, items with check marks, grayed items and separators.
//
// The open menu talks to the layer through the menu protocol of
// backend_input.h: opening a popup sends WM_INITMENU (once per menu session)
// and then shows the item states as the procedure has just set them; the
// highlighted item is reported as the pointer or the keyboard moves; F1 over
// an open menu asks the layer's menu_idle, which may choose the highlighted
// item (menu help); a choice or a close ends the session.
#pragma once

#include <QObject>
#include <map>

#include "platform/window_record.h"

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

class MenuBarView : public QObject {
  public:
    MenuBarView(HWND window, QMainWindow* main_window);
    // Shows the items' current states (enabled, grayed, checked).
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void add_items(QWidget* container, const std::vector<MenuItem>& items);
    void popup_opening();
    void popup_closing();
    void end_session();

    HWND window_;
    QMainWindow* main_window_;
    std::map<int, QAction*> actions_;  // by item id
    int chosen_ = 0;                   // the item chosen in the open session, 0 while none
};
