// Dialogs built from templates: modal dialogs with their nested loop, modeless
// dialogs, ending, and the keyboard handling every dialog shares.
#include <memory>
#include <vector>

#include "platform/draw.h"
#include "platform/layer.h"

namespace {

// The dialogs whose modal loop is running, innermost last; active_modal_dialog reads the top.
std::vector<HWND>& modal_stack() {
    static std::vector<HWND> stack;
    return stack;
}

// Dialog units to pixels from the backend's dialog font (x: width / 4, y: height / 8).
struct DialogUnits {
    int char_width;
    int char_height;
    // For example, a font 8 pixels wide and 16 high maps 40 horizontal units to 80 pixels and 12
    // vertical units to 24.
    int x(int units) const { return units * char_width / 4; }
    int y(int units) const { return units * char_height / 8; }
};

DialogUnits dialog_units() {
    Backend& backend = active_backend();
    return DialogUnits{backend.dialog_font_char_width(), backend.dialog_font_char_height()};
}

// Builds a control record that is not yet adopted. Its frame and client are the same rectangle
// converted from dialog units to pixels. WS_VISIBLE and WS_DISABLED in the template style set
// whether it starts visible and enabled.
std::unique_ptr<Window> control_from_template(const ControlTemplate& item, HWND dialog,
                                              const DialogUnits& units) {
    auto control = std::make_unique<Window>();
    control->kind = WindowKind::control;
    control->parent = dialog;
    control->id = item.id;
    control->text = item.text;
    control->style = item.style;
    control->control.control_class = item.control_class;
    control->frame = Rect{units.x(item.x), units.y(item.y), units.x(item.x + item.width),
                          units.y(item.y + item.height)};
    control->client = control->frame;
    control->visible = (item.style & WS_VISIBLE) != 0;
    control->enabled = (item.style & WS_DISABLED) == 0;
    return control;
}

// Returns the first child in template order that takes tab stops and is visible and enabled, or
// nullptr.
HWND first_tab_stop(HWND dialog) {
    for (HWND control : dialog->children) {
        if ((control->style & WS_TABSTOP) != 0 && control->visible && control->enabled) {
            return control;
        }
    }
    return nullptr;
}

// Adopts the dialog, then its controls in template order, and sends WM_INITDIALOG with the default
// focus control. Afterwards it checks that the dialog is still alive, because the procedure may
// have destroyed it. A nonzero WM_INITDIALOG result asks for default focus, which is looked up
// again because the procedure may have changed which controls are visible or enabled.
HWND make_dialog(const DialogTemplate& dialog_template, HWND owner, WindowProc procedure,
                 LPARAM param, bool modal) {
    DialogUnits units = dialog_units();
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::dialog;
    record->class_name = "#dialog";
    record->procedure = procedure;
    record->style = dialog_template.style;
    record->text = dialog_template.caption;
    record->parent = layer::live(owner);
    record->modal = modal;
    record->font_name = dialog_template.font_name;
    record->font_points = dialog_template.font_points;
    // A dialog's position counts from its owner's client area; its size is its client area.
    int origin_x = record->parent != nullptr ? record->parent->client.left : 0;
    int origin_y = record->parent != nullptr ? record->parent->client.top : 0;
    record->client =
        Rect{origin_x + units.x(dialog_template.x), origin_y + units.y(dialog_template.y),
             origin_x + units.x(dialog_template.x + dialog_template.width),
             origin_y + units.y(dialog_template.y + dialog_template.height)};
    record->frame = layer::frame_around(record->style, false, record->client);
    record->enabled = (dialog_template.style & WS_DISABLED) == 0;

    HWND dialog = layer::adopt(std::move(record));
    for (const ControlTemplate& item : dialog_template.controls) {
        layer::adopt(control_from_template(item, dialog, units));
    }
    HWND default_focus = first_tab_stop(dialog);
    LRESULT set_default_focus =
        send_message(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(default_focus), param);
    if (layer::live(dialog) == nullptr) return nullptr;
    if (set_default_focus != 0 && (default_focus = first_tab_stop(dialog)) != nullptr) {
        set_focus(default_focus);
    }
    // A modal dialog shows whether or not its template says WS_VISIBLE.
    if (!dialog->ended && (modal || (dialog_template.style & WS_VISIBLE) != 0)) {
        show_window(dialog, SW_SHOW);
    }
    return dialog;
}

// A message belongs to the dialog when it targets the dialog itself or one of its live controls.
// The live check comes before kind and parent are read.
bool belongs_to(HWND window, HWND dialog) {
    return window == dialog || (window != nullptr && layer::live(window) != nullptr &&
                                window->kind == WindowKind::control && window->parent == dialog);
}

// Enter chooses the default push button (IDOK when the dialog has none); a
// disabled default button makes Enter do nothing, as a user would see.
void press_enter(HWND dialog) {
    int command = IDOK;
    for (HWND control : dialog->children) {
        if (control->control.control_class == ControlClass::button &&
            (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // Only the first default push button counts. If it is hidden as well as disabled, or
            // either, Enter sends nothing at all.
            if (!control->enabled || !control->visible) return;
            command = control->id;
            break;
        }
    }
    send_message(dialog, WM_COMMAND, static_cast<WPARAM>(command), BN_CLICKED);
}

}  // namespace

namespace layer {

// Handles the messages a dialog procedure leaves to the default, and every case returns 0.
// WM_PAINT pairs begin_paint and end_paint without drawing anything.
LRESULT default_dialog_handling(HWND dialog, unsigned message, WPARAM, LPARAM) {
    Window* d = live(dialog);
    if (d == nullptr) return 0;
    switch (message) {
        case WM_CLOSE:
            // The close box works as the Cancel command for a procedure that
            // does not handle it itself.
            if (!d->ended) send_message(d, WM_COMMAND, IDCANCEL, BN_CLICKED);
            return 0;
        case WM_PAINT: {
            PaintStruct paint;
            begin_paint(d, &paint);
            end_paint(d, &paint);
            return 0;
        }
        default:
            return 0;
    }
}

// Empties the modal stack, so active_modal_dialog returns nullptr afterwards.
void reset_dialogs() {
    modal_stack().clear();
}

}  // namespace layer

HWND active_modal_dialog() {
    auto& stack = modal_stack();
    return stack.empty() ? nullptr : stack.back();
}

LRESULT dialog_box(std::string_view template_name, HWND owner, WindowProc procedure, LPARAM param) {
    std::optional<DialogTemplate> found = find_dialog_template(template_name);
    // A missing template gives -1, the same result as a dialog that goes away without end_dialog.
    if (!found) return -1;
    return dialog_box_indirect(*found, owner, procedure, param);
}

LRESULT dialog_box_indirect(const DialogTemplate& dialog_template, HWND owner, WindowProc procedure,
                            LPARAM param) {
    Window* owner_record = layer::live(owner);
    // True only when the owner was enabled and is disabled here for the loop, so an owner that was
    // already disabled stays disabled afterwards.
    bool disabled_owner = owner_record != nullptr && owner_record->enabled;
    if (disabled_owner) enable_window(owner_record, false);

    HWND dialog = make_dialog(dialog_template, owner_record, procedure, param, true);
    LRESULT result = -1;
    if (dialog != nullptr) {
        modal_stack().push_back(dialog);
        Message message;
        // Runs until the dialog is destroyed or end_dialog marks it ended. An empty queue hands
        // control to the backend, which waits for input.
        while (layer::live(dialog) != nullptr && !dialog->ended) {
            if (!layer::take_message(message, true)) {
                active_backend().process_input(true);
                continue;
            }
            if (message.message == WM_QUIT) {
                // The quit belongs to the outer loop: leave it for it and give up.
                post_quit_message(static_cast<int>(message.wparam));
                break;
            }
            // is_dialog_message dispatches every message for this dialog or its controls itself
            // and turns Enter and Escape into commands. Messages for other windows go through
            // translate and dispatch as usual.
            if (!is_dialog_message(dialog, message)) {
                translate_message(message);
                dispatch_message(message);
            }
        }
        // Removed by value, wherever it stands in the stack.
        std::erase(modal_stack(), dialog);
        if (layer::live(dialog) != nullptr) {
            // A dialog destroyed inside the loop, or one still running when WM_QUIT arrived,
            // returns -1.
            if (dialog->ended) result = dialog->result;
            destroy_window(dialog);
        }
    }
    if (disabled_owner && layer::live(owner) != nullptr) enable_window(owner, true);
    // Focus returns to the owner whenever it is alive, whether or not it had been disabled.
    if (layer::live(owner) != nullptr) set_focus(owner);
    return result;
}

HWND create_dialog(std::string_view template_name, HWND owner, WindowProc procedure, LPARAM param) {
    std::optional<DialogTemplate> found = find_dialog_template(template_name);
    if (!found) return nullptr;
    return make_dialog(*found, owner, procedure, param, false);
}

void end_dialog(HWND dialog, LRESULT result) {
    Window* d = layer::live(dialog);
    // Only a dialog can end. It is hidden at once, and the modal loop sees ended and destroys it.
    if (d == nullptr || d->kind != WindowKind::dialog) return;
    d->ended = true;
    d->result = result;
    show_window(d, SW_HIDE);
}

bool is_dialog_message(HWND dialog, const Message& message) {
    Window* d = layer::live(dialog);
    if (d == nullptr || !belongs_to(message.window, d)) return false;
    // Every WM_KEYDOWN for the dialog is swallowed, including keys other than Enter and Escape.
    // Other messages are dispatched here and also count as handled.
    if (message.message == WM_KEYDOWN) {
        if (message.wparam == VK_RETURN) press_enter(d);
        if (message.wparam == VK_ESCAPE) send_message(d, WM_COMMAND, IDCANCEL, BN_CLICKED);
        return true;
    }
    dispatch_message(message);
    return true;
}
