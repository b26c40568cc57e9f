/*
 * Dispatches the first argument to a subcommand. --version, --help and help are settled first. Any
 * other name is looked up in the COMMANDS table, and the matching run function gets the remaining
 * arguments as a span. The same table feeds the usage list, the --help column and help COMMAND, so
 * one row there gives a subcommand its running, usage and help text together.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tools/albumry_tool/commands.h"

namespace {

struct ToolCommand {
    // find_command matches this whole and case-sensitively against argv[1]; each row's usage
    // string begins with it again.
    const char* name;
    const char* usage;    // the command and its arguments
    const char* summary;  // one line in --help
    const char* details;  // help COMMAND: what it does, its options, its exit status
    // Gets only the arguments after the command name, and its return value becomes main's exit
    // status.
    int (*run)(ToolArguments arguments);
};

// One row per subcommand: the only list of them, for running, usage and help.
constexpr ToolCommand COMMANDS[] = {
    {"check", "check FILE", "verify the indexes and the albums",
     "Verifies every index tree and the record area of the catalogue and prints\n"
     "its header, its lock byte in words and the root of each index. Reads only.\n"
     "Exit status 0 when the catalogue is sound, 1 when it is not (the first fault\n"
     "found is named), 2 when the file cannot be opened.\n",
     run_check},
    {"list", "list FILE [--index N]", "print the albums, tab-separated",
     "Prints the albums in the order of index N (0 by title, 1 by artist; 0 unless\n"
     "told), one line each, fields separated by tabs: serial, title, artist,\n"
     "reference, label, comments, date, tracks, medium, style. Text is printed in\n"
     "UTF-8; tabs, line breaks, backslashes and other control characters are\n"
     "escaped (\\t, \\n, \\r, \\\\, \\xNN). Reads only, and sees one catalogue from the\n"
     "first album to the last, never one that another program is changing.\n"
     "Exit status 1 when the walk meets a fault or misses albums.\n",
     run_list},
    {"repair", "repair FILE [--force]", "rebuild the indexes after a crash",
     "Rebuilds every index from the album data after a crash, drops exact\n"
     "duplicates a cut-off write left, and checks the result. Refuses a catalogue\n"
     "that running programs have open; --force repairs it all the same. Run blast\n"
     "first when a crash left a temporary lock.\n",
     run_repair},
    {"create", "create FILE [--force]", "write a new empty catalogue",
     "Writes a new, empty album catalogue. An existing file is replaced only with\n"
     "--force, and never while running programs have it open.\n",
     run_create},
    {"blast", "blast FILE [--force]", "clear the locks a crash left",
     "Clears the user count and the locks that programs which ended without\n"
     "closing the catalogue left in its header, and reports what it found.\n"
     "Refuses a file that is not a catalogue, and one that running programs have\n"
     "open unless --force is given.\n",
     run_blast},
    {"export", "export FILE.rel ARCHIVE.rla [--index 0|1]", "write the catalogue to an archive",
     "Writes every album of the catalogue to an archive, in the order of the\n"
     "index given (1, by artist, unless told). An archive of that name is replaced\n"
     "only by a complete export.\n",
     run_export},
    {"import", "import FILE.rel ARCHIVE.rla [--yes]", "add the albums of an archive",
     "Adds the albums of an archive to the catalogue: all of them, or none when\n"
     "the archive is damaged or the work fails. A catalogue that has albums\n"
     "already is asked about on the terminal; --yes answers yes (a script without\n"
     "a terminal must give it).\n",
     run_import},
    {"export-csv", "export-csv FILE.rel OUT.csv [--index 0|1]", "write the albums as a CSV file",
     "Writes every album of the catalogue as a row of a CSV file (RFC 4180, UTF-8)\n"
     "for spreadsheets, in the order of the index given (1, by artist, unless\n"
     "told), after a header row naming the columns: title, artist, reference,\n"
     "label, comments, date, tracks, medium, style. The medium and the style are\n"
     "written by the names the query dialog shows (LP, Rock), a code without one\n"
     "by its number. A file of that name is replaced only by a complete export.\n",
     run_export_csv},
    {"import-csv", "import-csv FILE.rel IN.csv [--yes]", "add the albums of a CSV file",
     "Adds an album for every row of a CSV file laid out as export-csv writes it:\n"
     "the header row first; a medium or a style by either of its names or by its\n"
     "code. The whole file is checked first: a row that breaks a rule (a broken\n"
     "quote, an unknown style, a number out of range, a text longer than its\n"
     "field) is named by its line and reason, and nothing is added. A catalogue\n"
     "that has albums already is asked about on the terminal; --yes answers yes.\n",
     run_import_csv},
#ifdef ALBUMRY_TOOL_PRINT
    {"print", "print FILE.rel --pdf OUT.pdf [--index 0|1]", "write the listing as a PDF",
     "Writes the printed listing of the catalogue, in the order of the index\n"
     "given (1, by artist, unless told), as a PDF file. Needs no display.\n",
     run_print},
#endif
};

// Ends both --help and help COMMAND; the numbers are those of EXIT_DONE, EXIT_UNSOUND and
// EXIT_USAGE in commands.h.
constexpr const char* EXIT_STATUS_TEXT =
    "Exit status: 0 done; 1 the file is not sound or the work failed; 2 wrong\n"
    "usage, or a file that cannot be opened.\n";

// A linear search for a whole, case-sensitive match. It returns nullptr for any other name,
// including print when the build leaves that row out.
const ToolCommand* find_command(std::string_view name) {
    for (const ToolCommand& command : COMMANDS) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// Lists every row's usage on standard error and returns EXIT_USAGE, so each wrong-usage path in
// this file can return it directly.
int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const ToolCommand& command : COMMANDS) {
        std::fprintf(stderr, "  albumry-tool %s\n", command.usage);
    }
    std::fprintf(stderr, "  albumry-tool help [COMMAND] | --help | --version\n");
    return EXIT_USAGE;
}

int print_help() {
    // width is the length of the longest usage string, so the summaries line up in one column.
    // Without the print row that is export-csv's at 41 characters, and "check FILE" gets 31 spaces
    // of padding.
    int width = 0;
    for (const ToolCommand& command : COMMANDS) {
        width = std::max(width, static_cast<int>(std::strlen(command.usage)));
    }
    std::printf(
        "usage: albumry-tool COMMAND [ARGUMENT...]\n\n"
        "Works on Albumry catalogues (.rel), archives (.rla) and CSV files; needs no\n"
        "display.\n\n"
        "Commands:\n");
    for (const ToolCommand& command : COMMANDS) {
        std::printf("  %-*s  %s\n", width, command.usage, command.summary);
    }
    // The help and --version lines use the same width, which is already longer than either of
    // them.
    std::printf("\n  %-*s  %s\n", width, "help COMMAND", "more about one command");
    std::printf("  %-*s  %s\n\n%s", width, "--version", "the version", EXIT_STATUS_TEXT);
    return EXIT_DONE;
}

// help [COMMAND]
int run_help(ToolArguments arguments) {
    if (arguments.empty()) return print_help();
    // Two or more arguments find nothing and print only the usage list; a single unknown name is
    // reported first.
    const ToolCommand* command = arguments.size() == 1 ? find_command(arguments[0]) : nullptr;
    if (command == nullptr) {
        if (arguments.size() == 1)
            std::fprintf(stderr, "albumry-tool: no command '%s'\n", arguments[0]);
        return usage();
    }
    // details already ends with a newline, so one more gives a blank line before the exit-status
    // text.
    std::printf("usage: albumry-tool %s\n\n%s\n%s", command->usage, command->details,
                EXIT_STATUS_TEXT);
    return EXIT_DONE;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a command name nothing runs: the usage list is printed and the exit status is 2.
    if (argc < 2) return usage();
    const std::string_view first = argv[1];
    // argc is at least 2 here, so the count is never negative; with exactly 2 the span is empty.
    const ToolArguments rest(argv + 2, static_cast<std::size_t>(argc - 2));
    // --version or --help followed by anything falls through to the table lookup and fails as an
    // unknown command.
    if (first == "--version" && rest.empty()) {
        std::printf("albumry-tool %s\n", ALBUMRY_VERSION);
        return EXIT_DONE;
    }
    if (first == "--help" && rest.empty()) return print_help();
    // help has no table row, so it is caught here before the lookup.
    if (first == "help") return run_help(rest);
    if (const ToolCommand* command = find_command(first)) return command->run(rest);
    // Uses argv[1] rather than the string_view, since %s needs a NUL-terminated string.
    std::fprintf(stderr, "albumry-tool: no command '%s'\n", argv[1]);
    return usage();
}
