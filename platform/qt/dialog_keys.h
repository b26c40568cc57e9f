// Enter and Escape in a dialog belong to the layer: they are reported with
// user_pressed_key, and the dialog's loop turns them into its commands (the
// default button, or IDCANCEL) for the procedure to accept or ignore. Qt's own
// handling (a focused button clicking itself on Enter) never sees them. A
// multi-line edit keeps Enter for its line breaks.
#pragma once

#include <QObject>

class DialogKeys : public QObject {
  public:
    DialogKeys();  // installs itself on the application

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
