// List boxes and drop-down lists. The layer keeps the entries (sorted where the
// style asks) and the selection; a view shows them and reports the user's pick
// (LBN_SELCHANGE, also for arrow keys; LBN_DBLCLK; CBN_SELCHANGE).
#pragma once

#include <QComboBox>
#include <QListWidget>

#include "platform/qt/layer_view.h"

class ListBoxView : public QListWidget, public LayerView {
  public:
    ListBoxView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool showing_ = false;  // entries or selection are being set from the layer
};

class ComboBoxView : public QComboBox, public LayerView {
  public:
    ComboBoxView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;
};
