/*
 * Makes the Qt widgets for button controls and ties them to their layer records. Each constructor
 * sets keyboard focus from WS_TABSTOP, and push buttons and check boxes route Qt's clicked signal
 * through the input queue to user_clicked instead of acting on it. refresh is told which part of
 * the record changed and copies only that part (text, or the check) into the widget.
 * refresh_control_basics then handles the remaining kinds of change.
 */
#include "platform/qt/button_views.h"

#include "platform/backend_input.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/text_codec.h"

namespace {

// The click is not reported during Qt's signal: it is queued against the button, and the queued
// call receives the layer's handle for it.
void report_clicks(QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        input_queue().add(button, [](HWND control) { user_clicked(control); });
    });
}

// A tab-stop control takes focus from Tab and from clicks; any other control takes it from clicks
// only.
Qt::FocusPolicy focus_policy_of(HWND control) {
    return (control->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

PushButtonView::PushButtonView(HWND control, QWidget* parent)
    : QPushButton(parent), LayerView(control) {
    // Enter is the layer's to interpret; the default button only looks the part.
    setAutoDefault(false);
    // The masked type must equal BS_DEFPUSHBUTTON exactly; every other button type is shown as an
    // ordinary push button.
    setDefault((control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    setFocusPolicy(focus_policy_of(control));
    report_clicks(this);
}

void PushButtonView::refresh(WindowChange change) {
    if (change == WindowChange::text) setText(to_qstring(window_->text));
    refresh_control_basics(this, window_, change);
}

template <class Button>
CheckableView<Button>::CheckableView(HWND control, QWidget* parent)
    : Button(parent), LayerView(control) {
    // Without auto-exclusion Qt never unchecks sibling radio buttons itself, so the check marks of
    // a group come only from the layer's records.
    this->setAutoExclusive(false);
    this->setCheckable(true);
    this->setFocusPolicy(focus_policy_of(control));
    report_clicks(this);
}

template <class Button>
void CheckableView<Button>::refresh(WindowChange change) {
    if (change == WindowChange::text) this->setText(to_qstring(window_->text));
    // The check is copied only on a control change; a click alone leaves it as it was, because
    // nextCheckState does nothing.
    if (change == WindowChange::control) this->setChecked(window_->control.checked);
    refresh_control_basics(this, window_, change);
}

// The template's members are defined here, so only these two button kinds can be instantiated.
template class CheckableView<QCheckBox>;
template class CheckableView<QRadioButton>;

GroupBoxView::GroupBoxView(HWND control, QWidget* parent) : QGroupBox(parent), LayerView(control) {
    // Mouse events pass through the frame to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupBoxView::refresh(WindowChange change) {
    if (change == WindowChange::text) setTitle(to_qstring(window_->text));
    refresh_control_basics(this, window_, change);
    // Each visibility change puts the frame back at the bottom of its siblings, so the controls
    // inside it stay on top and clickable.
    if (change == WindowChange::visibility) lower();  // behind the controls it frames
}
