// Keeping a layer window above its owner without making it a Qt child: a Qt
// child window is disabled with its parent, while the layer disables an owner
// precisely when its dialog must stay usable.
#pragma once

class QWidget;

void keep_above(QWidget* window, QWidget* owner);
