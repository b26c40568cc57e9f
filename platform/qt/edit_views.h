// Edit controls: a single-line editor, or a multi-line one for ES_MULTILINE.
//
// The layer holds the text, its length limit and the selection. The user's
// edits and selection moves are reported together once Qt's handlers are done
// (user_typed, then user_selected_text so that the layer's caret is where the
// user's is). A text longer than the limit is refused: the editor goes back
// to the layer's text, as typing past a full edit box did nothing.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt/layer_view.h"

class EditViewBase : public LayerView {
  public:
    EditViewBase(HWND control, bool multiline) : LayerView(control), multiline_(multiline) {}
    void refresh(WindowChange change) override;

  protected:
    virtual QString editor_text() const = 0;
    virtual void set_editor_text(const QString& text) = 0;
    virtual void editor_selection(int* start, int* end) const = 0;
    virtual void set_editor_selection(int start, int end) = 0;
    virtual void set_editor_limit(int limit) = 0;

    // Called by the editor on every change of text or selection the user makes.
    void user_changed();

  private:
    void report();
    void show_selection();

    bool multiline_;
    bool showing_ =
        false;  // the editor is being set from the layer: its signals are not the user's
    bool reporting_ = false;  // the layer is taking the user's edit: keep the user's caret
};

class LineEditView : public QLineEdit, public EditViewBase {
  public:
    LineEditView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }

  protected:
    QString editor_text() const override { return text(); }
    void set_editor_text(const QString& text) override { setText(text); }
    void editor_selection(int* start, int* end) const override;
    void set_editor_selection(int start, int end) override;
    void set_editor_limit(int limit) override { setMaxLength(limit > 0 ? limit : 32767); }
};

class TextAreaView : public QPlainTextEdit, public EditViewBase {
  public:
    TextAreaView(HWND control, QWidget* parent);
    QWidget* widget() override { return this; }

  protected:
    QString editor_text() const override { return toPlainText(); }
    void set_editor_text(const QString& text) override { setPlainText(text); }
    void editor_selection(int* start, int* end) const override;
    void set_editor_selection(int start, int end) override;
    void set_editor_limit(int) override {}
};
