#include "platform/qt/print_settings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <map>
#include <string>
#include <utility>

#include "platform/printer.h"
#include "platform/qt/text_codec.h"

namespace {

// A PDF page keeps a printer's unprintable edge, so that the listing sits
// where it would on paper.
constexpr double PDF_MARGIN_INCHES = 0.25;

using DeviceKey = std::pair<PrinterDriver, std::string>;

std::map<DeviceKey, QPageLayout>& kept_layouts() {
    static std::map<DeviceKey, QPageLayout> layouts;
    return layouts;
}

}  // namespace

std::unique_ptr<QPrinter> make_printer(const PrinterDevice& printer) {
    std::unique_ptr<QPrinter> made;
    if (printer.driver == PrinterDriver::queue) {
        QPrinterInfo queue = QPrinterInfo::printerInfo(to_qstring(printer.device));
        if (queue.isNull()) return nullptr;
        made = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
    } else {
        made = std::make_unique<QPrinter>(QPrinter::HighResolution);
        made->setOutputFormat(QPrinter::PdfFormat);
        made->setPageMargins(
            QMarginsF(PDF_MARGIN_INCHES, PDF_MARGIN_INCHES, PDF_MARGIN_INCHES, PDF_MARGIN_INCHES),
            QPageLayout::Inch);
    }
    made->setResolution(PRINTER_UNITS_PER_INCH);
    made->setFullPage(false);  // the origin is the top left of the printable area
    auto kept = kept_layouts().find(DeviceKey{printer.driver, printer.device});
    if (kept != kept_layouts().end()) made->setPageLayout(kept->second);
    return made;
}

void keep_page_layout(const PrinterDevice& printer, const QPageLayout& layout) {
    kept_layouts().insert_or_assign(DeviceKey{printer.driver, printer.device}, layout);
}
