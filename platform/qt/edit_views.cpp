/*
 * Keeps a Qt line editor or plain-text editor in step with an edit control's record. Layer changes
 * come in through refresh, which sets the editor's text, limit and selection under the showing_
 * flag so the editor's own signals are ignored. User changes go through user_changed, which queues
 * a report. The report sends the new text through user_typed and then the caret through
 * user_selected_text, converting Qt character indexes to layer byte offsets each way. The two
 * subclasses only supply access to their own editor.
 */
#include "platform/qt/edit_views.h"

#include <QPointer>
#include <QTextCursor>

#include "platform/backend_input.h"
#include "platform/qt/edit_text.h"
#include "platform/qt/input_queue.h"

namespace {

Qt::FocusPolicy focus_policy_of(HWND control) {
    return (control->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// ES_RIGHT is tested first, so it wins when both ES_RIGHT and ES_CENTER are set.
Qt::Alignment alignment_of(HWND control) {
    if (control->style & ES_RIGHT) return Qt::AlignRight;
    if (control->style & ES_CENTER) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

void EditViewBase::refresh(WindowChange change) {
    QWidget* editor = widget();
    if (change == WindowChange::text) {
        QString text = shown_text(window_->text, multiline_);
        // Setting an unchanged text would reset the editor's caret, so it is skipped.
        if (text != editor_text()) {
            showing_ = true;
            set_editor_text(text);
            showing_ = false;
        }
        show_selection();
    } else if (change == WindowChange::control) {
        set_editor_limit(window_->control.text_limit);
        show_selection();
    }
    refresh_control_basics(editor, window_, change);
}

void EditViewBase::show_selection() {
    // While user_typed runs, refreshes it causes must not move the user's caret back to the
    // layer's older selection.
    if (reporting_) return;
    int start = shown_index(window_->text, window_->control.selection_start, multiline_);
    int end = shown_index(window_->text, window_->control.selection_end, multiline_);
    int shown_start = 0, shown_end = 0;
    editor_selection(&shown_start, &shown_end);
    // An equal selection is left alone, so no needless selection signals are raised.
    if (start == shown_start && end == shown_end) return;
    showing_ = true;
    set_editor_selection(start, end);
    showing_ = false;
}

void EditViewBase::user_changed() {
    if (showing_) return;
    // One keystroke may signal several changes; each report finds what is new.
    input_queue().add(widget(), [this](HWND) { report(); });
}

void EditViewBase::report() {
    // user_typed can destroy the widget, and this object with it; the guard detects that before
    // any member is touched again.
    QPointer<QWidget> alive(widget());
    QString shown = editor_text();
    int start = 0, end = 0;
    editor_selection(&start, &end);
    std::string text = layer_text(shown, multiline_);
    // A text the user has not changed keeps the layer's bytes, in whatever
    // encoding they came (a Latin-1 text would otherwise turn into UTF-8).
    if (shown != shown_text(window_->text, multiline_) && text != window_->text) {
        int limit = window_->control.text_limit;
        // The limit counts bytes: with a limit of 10, an 11-byte text is refused and the editor
        // reverts to the layer's text.
        if (limit > 0 && int(text.size()) > limit) {
            refresh(WindowChange::text);
            return;
        }
        reporting_ = true;
        user_typed(window_, text);  // the procedure hears EN_CHANGE and may do anything
        if (alive.isNull()) return;
        reporting_ = false;
        // If the procedure destroyed the control or rewrote its text, the editor's indexes no
        // longer describe the layer's text, so no selection is reported.
        if (!is_window(window_) || editor_text() != shown) return;
    }
    int layer_start = layer_offset(window_->text, shown, start, multiline_);
    int layer_end = layer_offset(window_->text, shown, end, multiline_);
    // The selection is reported only when it differs from what the layer already holds.
    if (layer_start != window_->control.selection_start ||
        layer_end != window_->control.selection_end)
        user_selected_text(window_, layer_start, layer_end);
}

LineEditView::LineEditView(HWND control, QWidget* parent)
    : QLineEdit(parent), EditViewBase(control, false) {
    setFrame(control->style & WS_BORDER);
    setAlignment(alignment_of(control) | Qt::AlignVCenter);
    setFocusPolicy(focus_policy_of(control));
    connect(this, &QLineEdit::textEdited, this, [this] { user_changed(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { user_changed(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { user_changed(); });
}

void LineEditView::editor_selection(int* start, int* end) const {
    // With nothing selected, start and end both sit at the caret, so a caret counts as an empty
    // selection.
    if (hasSelectedText()) {
        *start = selectionStart();
        *end = selectionEnd();
    } else {
        *start = *end = cursorPosition();
    }
}

void LineEditView::set_editor_selection(int start, int end) {
    // setSelection takes a length, so start 2 and end 5 select 3 characters.
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

TextAreaView::TextAreaView(HWND control, QWidget* parent)
    : QPlainTextEdit(parent), EditViewBase(control, true) {
    setFrameShape((control->style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy(focus_policy_of(control));
    // Tab moves focus between the dialog's controls instead of inserting a tab.
    setTabChangesFocus(true);
    // ES_AUTOHSCROLL keeps each line unbroken; without it lines wrap at the widget's width.
    setLineWrapMode((control->style & ES_AUTOHSCROLL) ? NoWrap : WidgetWidth);
    setVerticalScrollBarPolicy((control->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((control->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { user_changed(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { user_changed(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { user_changed(); });
}

void TextAreaView::editor_selection(int* start, int* end) const {
    QTextCursor cursor = textCursor();
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
}

void TextAreaView::set_editor_selection(int start, int end) {
    QTextCursor cursor = textCursor();
    int length = int(toPlainText().size());
    // Both positions are clamped to the shown text's length; start is set as the anchor, so the
    // caret ends at end.
    cursor.setPosition(std::min(start, length));
    cursor.setPosition(std::min(end, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
