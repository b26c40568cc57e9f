// Paints what has been drawn on a window's surface in the layer: text with its
// colour and (when opaque) its background box, and bitmap copies, oldest first.
#pragma once

#include "platform/window.h"

class QPainter;

// Draws with the painter's font: the window's default font.
void paint_surface(QPainter& painter, HWND window);
