// What a PDF printer's setup keeps for the rest of the run: the file chosen
// there holds while the profile names the same port, but a profile that
// names another file since has the last word, so that a listing never
// overwrites the file the profile named before.
#include "platform/qt/print_settings.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/qt/print_devices.h"
#include "qt_fixture.h"

namespace {

class QtPrintSettings : public QtTest {
  protected:
    std::string file(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

    static QByteArray contents(const std::string& name) {
        QFile read(QString::fromStdString(name));
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    // A job of one page with one line on the printer.
    static void print_a_page(const PrinterDevice& printer, const char* line) {
        QtPrinterDevices devices;
        std::unique_ptr<PrinterOutput> output = devices.open(printer);
        ASSERT_NE(output, nullptr);
        ASSERT_EQ(output->start("Listing"), PrinterOutput::Start::started);
        DrawOp text;
        text.text = DrawText{30, 135, line, RGB(0, 0, 0), RGB(255, 255, 255), false};
        ASSERT_TRUE(output->print_page({text}));
        ASSERT_TRUE(output->finish());
    }

    QTemporaryDir dir_;
};

TEST_F(QtPrintSettings, AFileTheProfileNamesSinceTheSetupWins) {
    const PrinterDevice first{PrinterDriver::pdf, "Settings Test PDF", file("out.pdf")};
    // Setup, OK: the dialog showed and kept the profile's file.
    std::unique_ptr<QPrinter> set_up = make_printer(first);
    ASSERT_NE(set_up, nullptr);
    EXPECT_EQ(set_up->outputFileName().toStdString(), first.port);
    keep_printer_settings(first, *set_up);
    ASSERT_NO_FATAL_FAILURE(print_a_page(first, "The first listing, a long one"));
    const QByteArray first_listing = contents(first.port);
    ASSERT_FALSE(first_listing.isEmpty());

    // The profile now names third.pdf: Setup shows it, Print writes it.
    const PrinterDevice changed{PrinterDriver::pdf, first.device, file("third.pdf")};
    std::unique_ptr<QPrinter> set_up_again = make_printer(changed);
    ASSERT_NE(set_up_again, nullptr);
    EXPECT_EQ(set_up_again->outputFileName().toStdString(), changed.port);
    ASSERT_NO_FATAL_FAILURE(print_a_page(changed, "The second"));
    EXPECT_FALSE(contents(changed.port).isEmpty());
    EXPECT_EQ(contents(first.port), first_listing) << "the old file is left as it was";

    // A file chosen in the setup holds while the profile keeps its port.
    set_up_again->setOutputFileName(QString::fromStdString(file("chosen.pdf")));
    keep_printer_settings(changed, *set_up_again);
    EXPECT_EQ(make_printer(changed)->outputFileName().toStdString(), file("chosen.pdf"));
}

}  // namespace
