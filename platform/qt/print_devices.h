// The Qt backend's printers: the system's print queues through Qt print
// support, and PDF files. Each driver's setup dialog is Qt's page setup
// dialog for the device.
#pragma once

#include "platform/printer_devices.h"

class QtPrinterDevices final : public PrinterDevices {
  public:
    std::string default_queue() override;
    int setup_prompt(HWND owner, const PrinterDevice& printer) override;
    std::unique_ptr<PrinterOutput> open(const PrinterDevice& printer) override;
};
