// A scroll bar whose thumb stays where the procedure puts it. Every action of
// the user (arrows, clicks in the shaft, the wheel, dragging the thumb)
// becomes WM_VSCROLL with its SB_* code; the thumb follows the mouse only
// while it is dragged and then returns to the layer's position.
#pragma once

#include <QScrollBar>

#include "platform/qt/layer_view.h"

class ScrollBarView : public QScrollBar, public LayerView {
  public:
    ScrollBarView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void user_action(int action);
    void report(int sb_code, int position);
    void show_position();
};
