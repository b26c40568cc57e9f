/*
 * Splits CSV text into records of fields, one record per call to next, keeping the offset and the
 * line count across calls. Quoted fields may hold commas, doubled quotes and line breaks. Once a
 * format fault is kept in problem_, every later call reports broken with no fields. record_line_
 * holds the line on which the last record began, for messages.
 */
#include "archive/csv/csv_reader.h"

#include <algorithm>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_line_break(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
    // A UTF-8 byte order mark at the start is skipped, so it never becomes part of the first
    // field.
    if (text_.starts_with(BYTE_ORDER_MARK)) at_ = BYTE_ORDER_MARK.size();
}

bool CsvReader::at_line_break() const {
    return at_ < text_.size() && is_line_break(text_[at_]);
}

void CsvReader::pass_line_break() {
    // CR LF counts as one break; a lone CR or a lone LF also counts as one line.
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++current_line_;
}

CsvReader::Read CsvReader::next(std::vector<std::string>& fields) {
    fields.clear();
    if (*problem_ != '\0') return Read::broken;
    while (at_line_break()) pass_line_break();
    if (at_ == text_.size()) return Read::end;
    record_line_ = current_line_;
    for (;;) {
        std::string& field = fields.emplace_back();
        const bool read =
            at_ < text_.size() && text_[at_] == '"' ? read_quoted(field) : read_plain(field);
        if (!read) return Read::broken;
        // The text may end without a final line break; the last record is still returned.
        if (at_ == text_.size()) return Read::record;
        // Both readers stop only at a comma, a line break or the end, so anything else here is a
        // line break.
        if (text_[at_] != ',') {
            pass_line_break();
            return Read::record;
        }
        ++at_;  // a comma: another field follows, empty when the record ends here
    }
}

// From the opening quote to the closing one, which must end the field.
bool CsvReader::read_quoted(std::string& field) {
    ++at_;
    for (;;) {
        const std::size_t special = text_.find_first_of("\"\r\n", at_);
        if (special == std::string_view::npos) {
            problem_ = "a quoted field is not closed";
            return false;
        }
        // Text up to the next quote or line break is copied in one piece.
        field.append(text_.substr(at_, special - at_));
        at_ = special;
        if (text_[at_] != '"') {
            // Kept as it stands (CR LF, LF or CR), and counted as a line.
            const std::size_t start = at_;
            pass_line_break();
            field.append(text_.substr(start, at_ - start));
            continue;
        }
        // A doubled quote stands for one quote in the field.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
            field += '"';
            at_ += 2;
            continue;
        }
        ++at_;
        // After the closing quote only a comma, a line break or the end may follow; for example
        // "ab"c is refused.
        if (at_ < text_.size() && text_[at_] != ',' && !is_line_break(text_[at_])) {
            problem_ = "text after the closing quote of a field";
            return false;
        }
        return true;
    }
}

bool CsvReader::read_plain(std::string& field) {
    // find_first_of gives npos when no separator follows, which min turns into the text's end.
    const std::size_t end = std::min(text_.find_first_of(",\r\n", at_), text_.size());
    const std::string_view plain = text_.substr(at_, end - at_);
    // A quote can only open a field; one inside a plain field is refused.
    if (plain.find('"') != std::string_view::npos) {
        problem_ = "a quote in a field that does not start with one";
        return false;
    }
    field.assign(plain);
    at_ = end;
    return true;
}
