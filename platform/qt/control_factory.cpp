/*
 * Chooses the widget for a control record from its control class and style bits, then sets its
 * geometry from the record's frame. A combo box's frame covers its dropped-down list as well, so
 * the closed widget gets only its own one-line height. The rest of that height sets how many list
 * items show when it drops down.
 */
#include "platform/qt/control_factory.h"

#include "platform/qt/button_views.h"
#include "platform/qt/edit_views.h"
#include "platform/qt/list_views.h"
#include "platform/qt/scroll_bar_view.h"
#include "platform/qt/static_view.h"

namespace {

// Only check boxes, radio buttons and group boxes get views of their own. Any other masked type,
// including values not listed here, becomes a push button.
LayerView* make_button(HWND control, QWidget* parent) {
    switch (control->style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return new CheckBoxView(control, parent);
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return new RadioButtonView(control, parent);
        case BS_GROUPBOX:
            return new GroupBoxView(control, parent);
        default:
            return new PushButtonView(control, parent);
    }
}

LayerView* make_view(HWND control, QWidget* parent) {
    switch (control->control.control_class) {
        case ControlClass::button:
            return make_button(control, parent);
        case ControlClass::edit:
            // ES_MULTILINE picks the plain-text editor, which is also the only editor that keeps
            // Enter.
            if (control->style & ES_MULTILINE) return new TextAreaView(control, parent);
            return new LineEditView(control, parent);
        case ControlClass::static_text:
            return new StaticView(control, parent);
        case ControlClass::list_box:
            return new ListBoxView(control, parent);
        case ControlClass::scroll_bar:
            return new ScrollBarView(control, parent);
        case ControlClass::combo_box:
            return new ComboBoxView(control, parent);
    }
    // Reached only when control_class holds a value none of the cases name.
    return new StaticView(control, parent);
}

}  // namespace

LayerView* make_control_view(HWND control, QWidget* parent) {
    LayerView* view = make_view(control, parent);
    const Rect& r = control->frame;
    // The frame holds edges while QRect takes a size: left 10 and right 60 give a width of 50.
    QRect area(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (auto* combo = dynamic_cast<ComboBoxView*>(view)) {
        // The rectangle covers the dropped-down list too; the closed box is one line.
        int closed = combo->sizeHint().height();
        int line = combo->fontMetrics().height() + 2;
        // For example, a 120-pixel frame, a closed height of 24 and 16-pixel lines give (120 - 24)
        // / 16 = 6 visible items. The result never drops below 3, and max(line, 1) keeps the
        // division away from zero.
        combo->setMaxVisibleItems(std::max(3, (area.height() - closed) / std::max(line, 1)));
        area.setHeight(closed);
    }
    view->widget()->setGeometry(area);
    return view;
}
