#include "platform/qt/print_pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cerrno>
#include <cstdio>

#include "platform/qt/text_codec.h"

namespace {

std::string ask_for_file(std::string_view document) {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Print to File"),
                       QDir::home().filePath(to_qstring(document) + QStringLiteral(".pdf")),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return from_qstring(dialog.selectedFiles().constFirst());
}

// A new file beside `target`, made with the permissions a new file gets there.
std::string make_temporary_beside(const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace

bool PdfFile::open(std::string file, std::string_view document) {
    discard();
    target_ = file.empty() ? ask_for_file(document) : std::move(file);
    if (target_.empty()) return false;
    // The finished file replaces the target by renaming: never a device, a
    // FIFO or a folder of that name.
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return false;
    temporary_ = make_temporary_beside(target_);
    return !temporary_.empty();
}

bool PdfFile::commit() {
    if (temporary_.empty()) return false;
    bool placed = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (placed) {
        temporary_.clear();
    } else {
        discard();
    }
    return placed;
}

void PdfFile::discard() {
    if (temporary_.empty()) return;
    std::remove(temporary_.c_str());
    temporary_.clear();
}
