// Paints a printed page's drawing operations onto a printer, in the printer's
// default font: fixed pitch, in the character cell of platform/printer.h.
#pragma once

#include <vector>

#include "platform/draw.h"

class QFont;
class QPainter;
class QPaintDevice;

// The printer's default font, for a device of PRINTER_UNITS_PER_INCH units an inch.
QFont printer_font(QPaintDevice* device);
// Draws the operations oldest first with the painter's font and origin.
void paint_printer_page(QPainter& painter, const std::vector<DrawOp>& page);
