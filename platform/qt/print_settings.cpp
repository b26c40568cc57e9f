#include "platform/qt/print_settings.h"

#include <QFileInfo>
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

struct KeptSettings {
    QPageLayout layout;
    // The file chosen in the setup while the profile named `port`; empty: the
    // port's. A profile that names another port since has the last word.
    QString pdf_file;
    std::string port;
};

std::map<DeviceKey, KeptSettings>& kept_settings() {
    static std::map<DeviceKey, KeptSettings> settings;
    return settings;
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
    auto kept = kept_settings().find(DeviceKey{printer.driver, printer.device});
    if (kept != kept_settings().end()) made->setPageLayout(kept->second.layout);
    if (printer.driver == PrinterDriver::pdf) {
        QString file;
        if (kept != kept_settings().end() && kept->second.port == printer.port)
            file = kept->second.pdf_file;
        if (file.isEmpty() && !is_bare_port(printer.port)) file = to_qstring(printer.port);
        if (!file.isEmpty()) made->setOutputFileName(file);
    }
    return made;
}

void keep_printer_settings(const PrinterDevice& printer, const QPrinter& device) {
    KeptSettings settings{device.pageLayout(), {}, printer.port};
    // A folder is what the dialog offers before a file is named.
    QString file = device.outputFileName();
    if (printer.driver == PrinterDriver::pdf && !file.isEmpty() && !file.endsWith(u'/') &&
        !QFileInfo(file).isDir()) {
        settings.pdf_file = file;
    }
    kept_settings().insert_or_assign(DeviceKey{printer.driver, printer.device}, settings);
}
