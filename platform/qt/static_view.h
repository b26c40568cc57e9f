// Static controls: left, centred or right-aligned text, or an icon (SS_ICON,
// whose text names the icon resource).
#pragma once

#include <QLabel>

#include "platform/qt/layer_view.h"

class StaticView : public QLabel, public LayerView {
  public:
    StaticView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;

    // A label with a mnemonic ("&Files in") moves the focus to the next
    // control that can take it; the view is offered each later control until
    // one accepts.
    void offer_buddy(QWidget* control);

  private:
    bool is_icon() const;
};
