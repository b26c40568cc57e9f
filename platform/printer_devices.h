// What a backend provides for the built-in printer drivers of platform/printer.h:
// the system's default queue, each driver's setup dialog, and the output of a
// printer device context. The layer keeps the pages and runs the escapes; a
// device only shows dialogs and puts finished pages on paper or into a file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/window.h"

enum class PrinterDriver { queue, pdf };

struct PrinterDevice {
    PrinterDriver driver = PrinterDriver::pdf;
    std::string device;  // the printer's name; for QUEUE, the queue printed to
    std::string port;    // where output goes; for PDF, the file name
};

// One printer device context's device. Calls come in job order: start, then
// print_page for each page, then finish; cancel may come at any time after
// start, and afterwards nothing of the job may be printed or kept.
class PrinterOutput {
  public:
    virtual ~PrinterOutput() = default;
    // The printable area, in device units (platform/printer.h).
    virtual int page_width() const = 0;
    virtual int page_height() const = 0;
    enum class Start {
        started,
        refused,    // the device cannot take the job
        cancelled,  // the user was asked (the output file's name) and chose not to print
    };
    virtual Start start(std::string_view document) = 0;
    // One finished page, drawn in the printer's default font. false when the device failed.
    virtual bool print_page(const std::vector<DrawOp>& page) = 0;
    // false when the device failed to complete the job.
    virtual bool finish() = 0;
    virtual void cancel() = 0;
};

class PrinterDevices {
  public:
    virtual ~PrinterDevices() = default;
    // The system's default print queue, or "" when there is none.
    virtual std::string default_queue() = 0;
    // The driver's setup dialog for the device, owned by `owner`: IDOK or IDCANCEL.
    // What the user sets there holds for that device for the rest of the run.
    virtual int setup_prompt(HWND owner, const PrinterDevice& printer) = 0;
    // The device behind a new device context; nullptr when there is no such device.
    virtual std::unique_ptr<PrinterOutput> open(const PrinterDevice& printer) = 0;
};
