/*
 * Runs one print job on a QPrinter. start opens the painter, and for a PDF printer also a
 * temporary file; print_page paints each page, and finish or cancel closes the job. Whether the
 * painter is active tells whether a job is open.
 */
#include "platform/qt/print_output.h"

#include <QPrinter>

#include "platform/qt/print_page_painter.h"
#include "platform/qt/surface_painter.h"
#include "platform/qt/text_codec.h"

QtPrinterOutput::QtPrinterOutput(PrinterDevice printer, std::unique_ptr<QPrinter> device)
    : printer_(std::move(printer)), device_(std::move(device)) {}

QtPrinterOutput::~QtPrinterOutput() {
    // An unfinished job is cancelled, so a queue's job is aborted and a PDF's temporary file
    // removed.
    if (painter_.isActive()) cancel();
}

int QtPrinterOutput::page_width() const {
    // The printable area in device units: make_printer sets the resolution to
    // PRINTER_UNITS_PER_INCH, so 8 printable inches give 8 times that.
    return device_->pageLayout().paintRectPixels(device_->resolution()).width();
}

int QtPrinterOutput::page_height() const {
    return device_->pageLayout().paintRectPixels(device_->resolution()).height();
}

PrinterOutput::Start QtPrinterOutput::start(std::string_view document) {
    if (painter_.isActive()) return Start::refused;
    device_->setDocName(to_qstring(document));
    device_->setCreator(QStringLiteral("Albumry"));
    if (printer_.driver == PrinterDriver::pdf) {
        // An empty output name makes PdfFile ask the user; cancelled or refused is passed back as
        // is.
        const Start file = file_.open(from_qstring(device_->outputFileName()), document);
        if (file != Start::started) return file;
        device_->setOutputFileName(to_qstring(file_.writing_name()));
    }
    if (!painter_.begin(device_.get())) {
        file_.discard();
        return Start::refused;
    }
    painter_.setFont(printer_font(device_.get()));
    pages_ = 0;
    return Start::started;
}

bool QtPrinterOutput::print_page(const std::vector<DrawOp>& page) {
    if (!painter_.isActive()) return false;
    // Beginning the painter opens the first page; each later page needs newPage, which is why
    // pages_ counts the pages painted.
    if (pages_ > 0 && !device_->newPage()) return false;
    paint_ops(painter_, page, TextMeasure::exact);
    ++pages_;
    return true;
}

bool QtPrinterOutput::finish() {
    if (!painter_.isActive()) return false;
    bool written = painter_.end();
    // A queue job's result is the painter's end; a PDF job succeeds only if its file is also put
    // in place.
    if (printer_.driver != PrinterDriver::pdf) return written;
    if (!written) {
        file_.discard();
        return false;
    }
    return file_.commit();
}

void QtPrinterOutput::cancel() {
    if (printer_.driver == PrinterDriver::queue) device_->abort();
    if (painter_.isActive()) painter_.end();
    file_.discard();
}
