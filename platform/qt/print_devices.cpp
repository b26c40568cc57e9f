#include "platform/qt/print_devices.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/layer_view.h"
#include "platform/qt/message_box.h"
#include "platform/qt/print_output.h"
#include "platform/qt/print_settings.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/text_codec.h"

PrinterDevices* QtBackend::printer_devices() {
    static QtPrinterDevices devices;
    return &devices;
}

std::string QtPrinterDevices::default_queue() {
    qt_backend();  // Qt print support needs the application
    return from_qstring(QPrinterInfo::defaultPrinterName());
}

int QtPrinterDevices::setup_prompt(HWND owner, const PrinterDevice& printer) {
    LayerView* view = qt_backend().view_of(owner);
    QWidget* parent = view != nullptr ? view->widget()->window() : nullptr;
    std::unique_ptr<QPrinter> device = make_printer(printer);
    if (device == nullptr) {
        run_message_box(parent,
                        QStringLiteral("The print queue \"%1\" is not available.")
                            .arg(to_qstring(printer.device)),
                        QStringLiteral("Printer Setup"), MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    QPageSetupDialog dialog(device.get(), parent);
    dialog.setWindowTitle(to_qstring(printer.device) + QStringLiteral(" Setup"));
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    keep_page_layout(printer, device->pageLayout());
    return IDOK;
}

std::unique_ptr<PrinterOutput> QtPrinterDevices::open(const PrinterDevice& printer) {
    qt_backend();
    std::unique_ptr<QPrinter> device = make_printer(printer);
    if (device == nullptr) return nullptr;
    return std::make_unique<QtPrinterOutput>(printer, std::move(device));
}
