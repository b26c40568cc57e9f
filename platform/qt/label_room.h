// Labels that do not fit the width the template gives them (dialog fonts
// differ in shape) take the free room to their right: up to a small gap before
// the next control on their line, the edge of the group box around them or the
// dialog's edge. That is done for check boxes, radio buttons and left-aligned
// single-line texts, whose words run rightwards; they never shrink or cover a
// neighbour. A label whose words do not fit even then is drawn a little
// smaller, rather than cut or run into its neighbour.
#pragma once

class QWidget;

// Every crowded label of the dialog, when it is shown.
void widen_crowded_labels(QWidget* dialog);
// One label whose text changed while its dialog is shown (a progress counter).
void widen_crowded_label(QWidget* label);
