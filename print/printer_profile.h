// The default printer's profile value: read afresh and taken apart.
#pragma once

#include <string>
#include <string_view>

struct PrinterNames {
    std::string device;
    std::string driver;
    std::string port;
};

// Splits "device,driver,port" at commas as a tokenizer does: runs of commas
// count as one and leading commas are skipped. Blanks around each part are
// dropped. A part the value lacks is empty; parts after the third are ignored.
PrinterNames split_printer_profile(std::string_view profile);

// Reads the default printer's value from the profile now, into
// printer_profile, printer_device, printer_driver and printer_port. Setup
// Printer and Print both call it each time, so that a profile changed while
// Albumry runs counts at once and a listing never goes to the printer or
// file the profile named before.
void read_default_printer();
