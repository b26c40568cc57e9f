// The file a PDF job writes. The pages go to a temporary file beside it that
// takes the file's name only when the job completes, so a cancelled or failed
// job leaves no partial file and an earlier file of that name as it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/file/file.h"
#include "platform/printer_devices.h"

class PdfFile {
  public:
    PdfFile() = default;
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;
    ~PdfFile() { discard(); }

    // Takes `file`, or asks the user when it is empty, and makes the temporary
    // file: cancelled when the user chose no file, refused when it cannot be
    // written there.
    PrinterOutput::Start open(std::string file, std::string_view document);
    // Where the pages are written meanwhile.
    const std::string& writing_name() const { return replacement_.scratch; }
    // Puts the finished file in place; false when that failed (nothing is left behind).
    bool commit();
    // Removes the temporary file, if any.
    void discard();

  private:
    HFILE scratch_ = HFILE_ERROR;  // held open while the job writes to it by name
    FileReplacement replacement_;
};
