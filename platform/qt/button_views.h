// Buttons: push buttons, check boxes and radio buttons, and group boxes.
//
// A check box or radio button never changes itself when clicked: the click
// goes to the layer (user_clicked), and the view shows the check the layer
// then holds, set there by the procedure (or by the layer itself for the
// automatic kinds).
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/layer_view.h"

class PushButtonView : public QPushButton, public LayerView {
  public:
    PushButtonView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;
};

template <class Button>
class CheckableView : public Button, public LayerView {
  public:
    CheckableView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;

  protected:
    void nextCheckState() override {}  // the layer holds the check
};

using CheckBoxView = CheckableView<QCheckBox>;
using RadioButtonView = CheckableView<QRadioButton>;

// A frame with a title drawn behind the controls it surrounds; it owns none of
// them and takes no clicks or focus.
class GroupBoxView : public QGroupBox, public LayerView {
  public:
    GroupBoxView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }
    void refresh(WindowChange change) override;
};
