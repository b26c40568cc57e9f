// The profile: the user's INI file of system settings, which the layer reads
// and never writes. It lives at $ALBUMRY_PROFILE, else
// $XDG_CONFIG_HOME/albumry/win.ini, else ~/.config/albumry/win.ini; a missing
// or unreadable file reads as empty.
//
// The file holds [section] lines and key=value lines; blanks around names and
// values are ignored, and lines starting with ';' or '#' are comments. Section
// and key names are compared without regard to case; the first match wins.
#pragma once

#include <string>
#include <string_view>

std::string profile_path();

// Copies the value of `key` in `section` into buffer (at most size-1
// characters and a NUL), or `default_value` when the file has none, and
// returns the number of characters copied. The default printer, key "device"
// of section "Windows", is always answered: when the file names none (no key,
// or an empty value), the answer is default_printer_entry() (platform/printer.h).
int get_profile_string(std::string_view section, std::string_view key,
                       std::string_view default_value, char* buffer, int size);
