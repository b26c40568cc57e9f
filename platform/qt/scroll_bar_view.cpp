/*
 * Shows a scroll bar control as a QScrollBar whose thumb Qt never moves on its own. Each user
 * action is queued for the layer as a scroll code. The thumb is placed only from the control's
 * record, by show_position, after the layer has handled the action or announced a change. While
 * the user drags, the thumb follows the mouse until it is released.
 */
#include "platform/qt/scroll_bar_view.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "platform/backend_input.h"
#include "platform/qt/input_queue.h"

ScrollBarView::ScrollBarView(HWND control, QWidget* parent)
    : QScrollBar((control->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent),
      LayerView(control) {
    setFocusPolicy((control->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
    // A page is not a span of positions here: the thumb keeps its smallest size.
    setPageStep(0);
    setSingleStep(1);
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { user_action(action); });
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { report(SB_THUMBPOSITION, sliderPosition()); });
}

void ScrollBarView::user_action(int action) {
    switch (action) {
        case SliderSingleStepSub:
            report(SB_LINEUP, 0);
            break;
        case SliderSingleStepAdd:
            report(SB_LINEDOWN, 0);
            break;
        case SliderPageStepSub:
            report(SB_PAGEUP, 0);
            break;
        case SliderPageStepAdd:
            report(SB_PAGEDOWN, 0);
            break;
        case SliderToMinimum:
            report(SB_TOP, 0);
            break;
        case SliderToMaximum:
            report(SB_BOTTOM, 0);
            break;
        case SliderMove:
            // SliderMove is reported as SB_THUMBTRACK only while the thumb is held; otherwise its
            // step is undone like the others.
            if (isSliderDown()) {
                report(SB_THUMBTRACK, sliderPosition());
                return;  // the dragged thumb follows the mouse
            }
            break;
        default:
            break;
    }
    // Only the procedure moves the thumb: undo the step Qt is about to make.
    setSliderPosition(value());
}

void ScrollBarView::wheelEvent(QWheelEvent* event) {
    // Vertical wheel motion is used, else horizontal. Each wheel event gives one line whatever its
    // size, so a y delta of 240 still reports a single SB_LINEUP.
    int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta != 0) report(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    event->accept();
}

void ScrollBarView::report(int sb_code, int position) {
    input_queue().add(this, [this, sb_code, position](HWND control) {
        // The layer's handler may destroy the control and this view with it; the guard and
        // is_window keep show_position from running on a dead view.
        QPointer<ScrollBarView> alive(this);
        user_scrolled(control, sb_code, position);
        if (!alive.isNull() && is_window(control)) show_position();
    });
}

void ScrollBarView::refresh(WindowChange change) {
    if (change == WindowChange::control) show_position();
    refresh_control_basics(this, window_, change);
}

void ScrollBarView::show_position() {
    // While the thumb is held, Qt's position stands. After release, the SB_THUMBPOSITION report
    // calls show_position again.
    if (isSliderDown()) return;  // shown when the drag ends
    const ControlState& state = window_->control;
    // Signals are blocked while the record is applied, so these settings emit nothing.
    QSignalBlocker quiet(this);
    // A record whose min is above its max still gives a valid range: scroll_min 10 and scroll_max
    // 0 become 0 to 10.
    setRange(std::min(state.scroll_min, state.scroll_max),
             std::max(state.scroll_min, state.scroll_max));
    setValue(state.scroll_pos);
    setSliderPosition(state.scroll_pos);
}
