// The widget that shows a control record, by its class and style, placed at
// the record's pixel rectangle inside its dialog.
#pragma once

#include "platform/qt/layer_view.h"

LayerView* make_control_view(HWND control, QWidget* parent);
