// Reading CSV text as RFC 4180 lays it out: records of fields separated by
// commas, each record ended by a line break (CR LF, or LF or CR alone, as
// other programs write them) or by the end of the text. A field that starts
// with a double quote runs to the matching quote and may hold commas, line
// breaks and quotes (written twice); a field that does not start with one
// holds none of these. The reader takes bytes as they come: what they mean
// as text is the caller's concern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CsvReader {
  public:
    // A UTF-8 byte order mark at the start of `text` is skipped. `text` must
    // outlive the reader.
    explicit CsvReader(std::string_view text);

    enum class Read { record, end, broken };

    // Reads the next record's fields into `fields`. Lines with nothing on
    // them lie between records and are skipped. `broken` when the record
    // breaks the rules (problem() says how); the reader stops there.
    Read next(std::vector<std::string>& fields);

    // The line (counted from 1) on which the record last read, or the broken
    // one, starts: a line break inside a quoted field counts as a line.
    std::int64_t line() const { return record_line_; }
    const char* problem() const { return problem_; }

  private:
    bool at_line_break() const;
    // Steps over the line break at the reader's place, counting the line.
    void pass_line_break();
    bool read_quoted(std::string& field);
    bool read_plain(std::string& field);

    std::string_view text_;
    std::size_t at_ = 0;
    std::int64_t current_line_ = 1;
    std::int64_t record_line_ = 0;
    const char* problem_ = "";
};
