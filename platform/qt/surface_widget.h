// The client area of a top-level window: the class background with the
// window's surface painted over it.
#pragma once

#include <QWidget>

#include "platform/window.h"

class SurfaceWidget : public QWidget {
  public:
    SurfaceWidget(HWND window, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Shows the layer's tooltip for the region under the pointer.
    bool event(QEvent* event) override;

  private:
    HWND window_;
};
