// CsvReader and append_csv_record: RFC 4180 records as spreadsheets write
// them, the lines they start on, and the broken quotes the reader stops at.
#include "archive/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/csv/csv_writer.h"

namespace {

using Fields = std::vector<std::string>;

// One record as the reader returned it, with the line it starts on; the defaulted == lets
// EXPECT_EQ compare whole lists of them.
struct Record {
    std::int64_t line;
    Fields fields;
    bool operator==(const Record&) const = default;
};

// Lets gtest print a Record in failure messages, each field in brackets, so empty fields still
// show up as [].
void PrintTo(const Record& record, std::ostream* out) {
    *out << "line " << record.line << ":";
    for (const std::string& field : record.fields) *out << " [" << field << "]";
}

// Every record of `text`; a broken one ends the list as {line, {problem}}.
std::vector<Record> records_of(std::string_view text) {
    CsvReader reader(text);
    std::vector<Record> records;
    Fields fields;
    // Reads until the reader reports end or broken; fields is reused on every call and copied into
    // each Record pushed.
    for (;;) {
        const CsvReader::Read read = reader.next(fields);
        if (read == CsvReader::Read::end) return records;
        if (read == CsvReader::Read::broken) {
            // A broken record becomes one field holding the problem text with a "broken: " prefix,
            // so the expected lists can name the failure inline.
            records.push_back({reader.line(), {std::string("broken: ") + reader.problem()}});
            // A second next() after a broken record must report broken again and must not carry on
            // past the fault.
            EXPECT_EQ(reader.next(fields), CsvReader::Read::broken) << "the reader stays stopped";
            return records;
        }
        records.push_back({reader.line(), fields});
    }
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Record> records;
};

TEST(CsvReader, ReadsRecordsAndTheLinesTheyStartOn) {
    const ReadCase cases[] = {
        {"nothing", "", {}},
        {"CR LF, LF and CR line ends",
         "a,b\r\nc,d\ne,f\rg,h",
         {{1, {"a", "b"}}, {2, {"c", "d"}}, {3, {"e", "f"}}, {4, {"g", "h"}}}},
        {"empty fields, a trailing comma", ",x,\r\n,\r\n", {{1, {"", "x", ""}}, {2, {"", ""}}}},
        {"quotes hold commas and doubled quotes",
         "\"a, b\",\"say \"\"hi\"\"\",\"\"\r\n",
         {{1, {"a, b", "say \"hi\"", ""}}}},
        {"line breaks inside quotes are kept and counted",
         "\"one\r\ntwo\nthree\",x\r\nnext,\"\r\r\n\"\r\nlast\r\n",
         {{1, {"one\r\ntwo\nthree", "x"}}, {4, {"next", "\r\r\n"}}, {7, {"last"}}}},
        {"blank lines lie between records", "\r\n\r\na\r\n\n\nb\r\n\r\n", {{3, {"a"}}, {6, {"b"}}}},
        {"a byte order mark is skipped", "\xEF\xBB\xBFtitle,x\r\n", {{1, {"title", "x"}}}},
        {"blanks and bytes stay as they are", " a ,\xE9\t\r\n", {{1, {" a ", "\xE9\t"}}}},
        {"a quoted field never closed",
         "ok\r\n\"open,\r\nstill\r\n",
         {{1, {"ok"}}, {2, {"broken: a quoted field is not closed"}}}},
        {"a quote inside a plain field",
         "a,b\"c\r\n",
         {{1, {"broken: a quote in a field that does not start with one"}}}},
        {"text after the closing quote",
         "x\r\n\"a\"b,c\r\n",
         {{1, {"x"}}, {2, {"broken: text after the closing quote of a field"}}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(records_of(c.text), c.records);
    }
}

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndReadsBack) {
    // Some fields need quotes (a comma, a quote, a line break) and some don't (empty, surrounding
    // blanks, non-ASCII bytes).
    const Fields fields = {"plain", "", "a,b", "say \"hi\"", "one\r\ntwo", " blank ", "\xC3\xA9"};
    std::string text;
    append_csv_record(text, fields);
    append_csv_record(text, Fields{"", ""});
    // Only the comma, quote and line-break fields are quoted, inner quotes are doubled, and each
    // record ends in CR LF.
    EXPECT_EQ(text,
              "plain,,\"a,b\",\"say \"\"hi\"\"\",\"one\r\ntwo\", blank ,\xC3\xA9\r\n"
              ",\r\n");
    EXPECT_EQ(records_of(text), (std::vector<Record>{{1, fields}, {3, {"", ""}}}));
}

}  // namespace
