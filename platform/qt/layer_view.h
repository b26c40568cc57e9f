// A Qt widget that shows one window record of the layer. The record is the
// truth: a view reads it whenever the layer announces a change and never keeps
// a copy of its own; the user's actions go back through user_input.h.
#pragma once

#include "platform/backend.h"
#include "platform/window_record.h"

class QWidget;

class LayerView {
  public:
    explicit LayerView(HWND window) : window_(window) {}
    virtual ~LayerView() = default;

    HWND window() const { return window_; }
    virtual QWidget* widget() = 0;
    // The widget the window's controls are placed in.
    virtual QWidget* client_widget() { return widget(); }
    // Shows the record's current state for one kind of change.
    virtual void refresh(WindowChange change) = 0;
    // Shows the whole record, as after creation.
    void refresh_all();

  protected:
    HWND window_;
};

// The view a widget belongs to: the widget itself or its nearest ancestor that
// is a view (the line edit inside a combo box belongs to the combo box).
LayerView* view_containing(QWidget* widget);

// Enabling, visibility and focus of a control, which every kind shows alike.
void refresh_control_basics(QWidget* widget, HWND control, WindowChange change);

// Caption text and enabling of a window of its own (main window or dialog),
// which both kinds show alike; other changes are left to the view.
void refresh_window_basics(QWidget* widget, HWND window, WindowChange change);
