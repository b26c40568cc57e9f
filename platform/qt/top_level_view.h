// A top-level window of the layer (the main window): a Qt main window with the
// menu bar built from the window's menu and a client area of exactly the
// layer's client size that shows the window's surface.
#pragma once

#include <QMainWindow>

#include "platform/qt/layer_view.h"

class MenuBarView;
class SurfaceWidget;

class TopLevelView : public QMainWindow, public LayerView {
  public:
    explicit TopLevelView(HWND window);

    QWidget* widget() override { return this; }
    QWidget* client_widget() override;
    void refresh(WindowChange change) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    SurfaceWidget* client_;
    MenuBarView* menu_bar_ = nullptr;
};
