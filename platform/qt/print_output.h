// A printer device context's device on Qt print support: a QPrinter painted
// page by page, onto a system queue or into a PDF file.
#pragma once

#include <QPainter>
#include <memory>

#include "platform/printer_devices.h"
#include "platform/qt/print_pdf_file.h"

class QPrinter;

class QtPrinterOutput final : public PrinterOutput {
  public:
    QtPrinterOutput(PrinterDevice printer, std::unique_ptr<QPrinter> device);
    ~QtPrinterOutput() override;

    int page_width() const override;
    int page_height() const override;
    Start start(std::string_view document) override;
    bool print_page(const std::vector<DrawOp>& page) override;
    bool finish() override;
    void cancel() override;

  private:
    PrinterDevice printer_;
    std::unique_ptr<QPrinter> device_;
    QPainter painter_;
    PdfFile file_;  // PDF jobs only
    int pages_ = 0;
};
