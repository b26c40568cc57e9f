/*
 * Sets up the file a PDF job writes, asking with a save dialog when none was given. open makes a
 * temporary file through file_open_replacement; commit renames it into place and discard drops it,
 * both through file_finish_replacement. scratch_ at HFILE_ERROR means no file is open, so repeated
 * commit or discard calls do nothing.
 */
#include "platform/qt/print_pdf_file.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "platform/qt/text_codec.h"

namespace {

std::string ask_for_file(std::string_view document) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Print to File"),
                       QDir::home().filePath(to_qstring(document) + QStringLiteral(".pdf")),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // An empty name means the user chose no file, which open reports as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return from_qstring(dialog.selectedFiles().constFirst());
}

}  // namespace

PrinterOutput::Start PdfFile::open(std::string file, std::string_view document) {
    using Start = PrinterOutput::Start;
    // A temporary file left by an earlier open is dropped first.
    discard();
    const std::string target = file.empty() ? ask_for_file(document) : std::move(file);
    if (target.empty()) return Start::cancelled;
    // The finished file replaces the target by renaming: never a device, a
    // FIFO or a folder of that name.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return Start::refused;
    scratch_ = file_open_replacement(target.c_str(), replacement_);
    return scratch_ != HFILE_ERROR ? Start::started : Start::refused;
}

bool PdfFile::commit() {
    if (scratch_ == HFILE_ERROR) return false;
    const bool placed = file_finish_replacement(scratch_, replacement_, true) == 0;
    // Cleared whether or not the rename worked, so the destructor's discard does nothing more.
    scratch_ = HFILE_ERROR;
    return placed;
}

void PdfFile::discard() {
    if (scratch_ == HFILE_ERROR) return;
    file_finish_replacement(scratch_, replacement_, false);
    scratch_ = HFILE_ERROR;
}
