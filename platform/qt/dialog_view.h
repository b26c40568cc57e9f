// A dialog of the layer: a window of its own (never a Qt child of its owner,
// which the layer disables while a modal dialog runs), kept above its owner,
// with its controls placed at the layer's pixel positions. It has no default
// button handling of its own: Enter and Escape go to the layer (dialog_keys.h),
// whose procedures decide what they mean.
//
// A dialog whose caption needs more room than the template gives it is made
// wider (caption_room.h), its contents centred in the added width.
#pragma once

#include <QWidget>

#include "platform/qt/layer_view.h"

class DialogView : public QWidget, public LayerView {
  public:
    explicit DialogView(HWND dialog);

    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    bool has_caption() const;
    void fit_caption();

    // How far right of the dialog's edge the template's contents sit: half the
    // width added for the caption.
    int content_left_ = 0;
};
