// Writing CSV text as RFC 4180 lays it out, for CsvReader and spreadsheets.
#pragma once

#include <span>
#include <string>

// Appends `fields` to `out` as one record ended by CR LF. A field that holds
// a comma, a double quote or a line break is put in double quotes, its quotes
// written twice; the others go as they are. Bytes are not looked at otherwise.
void append_csv_record(std::string& out, std::span<const std::string> fields);
