// The default printer's profile value taken apart.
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
