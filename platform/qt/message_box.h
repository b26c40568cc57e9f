// Message boxes: the layer's MB_* styles shown as a QMessageBox, and the
// button pressed answered as IDOK, IDCANCEL, IDYES or IDNO.
#pragma once

#include <QString>

class QWidget;

int run_message_box(QWidget* owner, const QString& text, const QString& caption, unsigned style);
