/*
 * Gives the Qt backend its printer devices: the default queue's name, a setup prompt for a
 * printer, and an output to print to. Each prompt and each open builds a fresh QPrinter through
 * make_printer. make_printer applies what keep_printer_settings stored after an earlier accepted
 * setup, so a setup lasts only once it has been kept.
 */
#include "platform/qt/print_devices.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/qt/layer_view.h"
#include "platform/qt/message_box.h"
#include "platform/qt/print_output.h"
#include "platform/qt/print_settings.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/text_codec.h"

namespace {

// Qt's page setup dialog serves only printers of the system; a PDF printer is
// set up in Qt's print dialog: its page, and the file it writes.
std::unique_ptr<QDialog> setup_dialog(QPrinter* device, QWidget* parent) {
    // NativeFormat marks a system queue's printer, since make_printer sets PdfFormat on every
    // other kind.
    if (device->outputFormat() == QPrinter::NativeFormat) {
        return std::make_unique<QPageSetupDialog>(device, parent);
    }
    auto dialog = std::make_unique<QPrintDialog>(device, parent);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // It sets the printer up; the listing is printed later, from the menu.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog;
}

}  // namespace

PrinterDevices* QtBackend::printer_devices() {
    // One instance for the whole process, made on the first call; every caller gets the same
    // pointer.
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
    // make_printer gives nullptr only for a queue the system does not have; the user is told, and
    // the prompt counts as cancelled.
    if (device == nullptr) {
        run_message_box(parent,
                        QStringLiteral("The print queue \"%1\" is not available.")
                            .arg(to_qstring(printer.device)),
                        QStringLiteral("Printer Setup"), MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    std::unique_ptr<QDialog> dialog = setup_dialog(device.get(), parent);
    dialog->setWindowTitle(to_qstring(printer.device) + QStringLiteral(" Setup"));
    // A rejected dialog keeps nothing: the device and its changes are dropped when it goes out of
    // scope.
    if (dialog->exec() != QDialog::Accepted) return IDCANCEL;
    keep_printer_settings(printer, *device);
    return IDOK;
}

std::unique_ptr<PrinterOutput> QtPrinterDevices::open(const PrinterDevice& printer) {
    qt_backend();
    std::unique_ptr<QPrinter> device = make_printer(printer);
    // The caller learns of a missing queue only from nullptr; unlike setup_prompt, no message is
    // shown here.
    if (device == nullptr) return nullptr;
    return std::make_unique<QtPrinterOutput>(printer, std::move(device));
}
