// The Qt backend's printers: the system's print queues through Qt print
// support, and PDF files. A queue's setup dialog is Qt's page setup dialog
// for it; a PDF printer's is Qt's print dialog. What is kept of either is the
// page (size, orientation and margins) and a PDF printer's output file.
#pragma once

#include "platform/printer_devices.h"

class QtPrinterDevices final : public PrinterDevices {
  public:
    std::string default_queue() override;
    int setup_prompt(HWND owner, const PrinterDevice& printer) override;
    std::unique_ptr<PrinterOutput> open(const PrinterDevice& printer) override;
};
