// The printer's default font: fixed pitch, in the character cell of
// platform/printer.h. Pages are painted with it by paint_ops
// (platform/qt/surface_painter.h), measured exactly.
#pragma once

class QFont;
class QPaintDevice;

// The printer's default font, for a device of PRINTER_UNITS_PER_INCH units an inch.
QFont printer_font(QPaintDevice* device);
