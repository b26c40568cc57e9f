// Paints drawing operations of the layer onto a QPainter: text with its colour
// and (when opaque) its background box, and bitmap copies, oldest first. A
// window's surface on the screen and a printed page are both painted here.
#pragma once

#include <vector>

#include "platform/draw.h"
#include "platform/window.h"

class QPainter;

// How a text's background box and baseline are measured: in whole pixels on
// the screen, as the layer measures text there; exactly in device units on a
// printer, whose fixed-pitch cell fits the line pitch.
enum class TextMeasure { whole_pixels, exact };

// Draws the operations with the painter's font and origin.
void paint_ops(QPainter& painter, const std::vector<DrawOp>& ops, TextMeasure measure);

// Draws the window's surface with the painter's font: the window's default font.
void paint_surface(QPainter& painter, HWND window);
