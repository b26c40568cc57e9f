// Labels that do not fit the width the template gives them (dialog fonts
// differ in shape) take the free room to their right: up to the next control
// on their line, the edge of the group box around them or the dialog's edge.
// That is done for check boxes, radio buttons and left-aligned single-line
// texts, whose words run rightwards; they never shrink or cover a neighbour.
#pragma once

class QWidget;

void widen_crowded_labels(QWidget* dialog);
