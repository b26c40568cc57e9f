// albumry-tool export and import (of archives and of CSV files) as scripts
// and users run them: the same files, checks and messages as the dialogs, the
// question on a terminal, and the refusal to ask when there is none.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "archive_fixture.h"
#include "catalogue/schema_image.h"
#include "engine/relation.h"
#include "resources/menu_ids.h"

namespace {

// Result of one tool run. exit_code stays -1 if the tool could not be started or did not exit
// normally.
struct ToolRun {
    int exit_code = -1;
    // On a terminal both streams share the pseudo-terminal, so err stays empty there.
    std::string out;  // standard output (with standard error, on a terminal)
    std::string err;
};

std::string tool_path() {
    return std::string(ALBUMRY_BINARY_DIR) + "/tools/albumry-tool";
}

// The pointers point into the strings of arguments, so that vector must outlive argv and stay
// unchanged. The trailing nullptr ends the list, as execv requires.
std::vector<char*> argv_of(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// Reads until end of file or an error. For a pipe that comes once every write end is closed; for a
// terminal it comes when read fails with EIO.
std::string read_all(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

int exit_code_of(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    // A tool ended by a signal reports -1 rather than an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the tool with no terminal: standard input is /dev/null.
ToolRun run_tool(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), tool_path());
    std::vector<char*> argv = argv_of(arguments);
    int out[2], err[2];
    // If the pipes cannot be made, the ToolRun keeps exit_code -1 and the tool is never run.
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t child = fork();
    // In the child, standard input comes from /dev/null so the tool has no terminal to ask on, and
    // both outputs go into the pipes. Exit code 127 appears only if execv fails.
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must close its copies of the write ends, or read_all would never see end of file.
    close(out[1]);
    close(err[1]);
    ToolRun run;
    run.out = read_all(out[0]);  // the outputs are small: no pipe fills while the other waits
    run.err = read_all(err[0]);
    close(out[0]);
    close(err[0]);
    // The child is waited for only after both pipes are drained.
    run.exit_code = exit_code_of(child);
    return run;
}

// Runs the tool on a terminal on which the user types `typed`.
ToolRun run_tool_on_terminal(std::vector<std::string> arguments, const std::string& typed) {
    arguments.insert(arguments.begin(), tool_path());
    std::vector<char*> argv = argv_of(arguments);
    int terminal = -1;
    // forkpty makes a new pseudo-terminal the child's standard input, output and error, and gives
    // the parent its master side in terminal.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    ToolRun run;
    if (child < 0) return run;
    // The answer is written before anything is read, and it waits in the terminal's input until
    // the tool reads it.
    if (write(terminal, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
        return run;
    run.out = read_all(terminal);  // ends with EIO once the child has gone
    close(terminal);
    run.exit_code = exit_code_of(child);
    return run;
}

class ArchiveTool : public ArchiveScenario {
  protected:
    // A catalogue of three albums and an archive of all 26.
    void make_three_and_backup() {
        // The archive is made by the tool itself from the full catalogue, before the three-album
        // target is created.
        make_catalogue("albums.rel", SAMPLE_ALBUMS);
        ASSERT_EQ(run_tool({"export", "albums.rel", "backup.rla"}).exit_code, 0);
        make_catalogue("three.rel", 3);
    }
};

// The dialog export and the tool export of one catalogue in the same order must give identical
// archives. Here --index 0 gives the same order as IX_ALBUM.
TEST_F(ArchiveTool, ExportAndImportGiveWhatTheDialogsGive) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    index_choice = IX_ALBUM;
    open_catalogue_named("albums");
    export_to("dialog");

    const ToolRun exported = run_tool({"export", "albums.rel", "tool.rla", "--index", "0"});
    EXPECT_EQ(exported.exit_code, 0) << exported.err;
    EXPECT_EQ(exported.out, "26 albums written to tool.rla\n");
    EXPECT_EQ(bytes_of("tool.rla"), bytes_of("dialog.rla"));

    make_catalogue("copy.rel", 0);
    // Importing into an empty catalogue needs no question, and the count is reported on standard
    // output.
    const ToolRun imported = run_tool({"import", "copy.rel", "tool.rla"});
    EXPECT_EQ(imported.exit_code, 0) << imported.err;
    EXPECT_EQ(imported.out, "26 albums added to copy.rel\n");
    const std::vector<AlbumRecord> original = albums_in("albums.rel", IX_ALBUM);
    const std::vector<AlbumRecord> copy = albums_in("copy.rel", IX_ALBUM);
    ASSERT_EQ(copy.size(), original.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(without_serial(copy[i]), without_serial(original[i])) << "album " << i + 1;
    }
    // The tool's own check must pass on the imported catalogue; its report is shown if it does
    // not.
    const ToolRun check = run_tool({"check", "copy.rel"});
    EXPECT_EQ(check.exit_code, 0) << check.out;
}

// Without --index the export follows artist order, so the archive starts with Artist A and ends
// with Artist Z.
TEST_F(ArchiveTool, ByDefaultTheArchiveFollowsTheArtists) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    ASSERT_EQ(run_tool({"export", "albums.rel", "backup.rla"}).exit_code, 0);
    const std::vector<AlbumRecord> written = albums_in_archive("backup.rla");
    ASSERT_EQ(written.size(), 26u);
    EXPECT_STREQ(written.front().artist, "Artist A");
    EXPECT_STREQ(written.back().artist, "Artist Z");
}

// Standard input is /dev/null, so the tool cannot ask. It prints the dialog's warning to standard
// error, mentions --yes, exits 1 and adds nothing.
TEST_F(ArchiveTool, WithoutATerminalANonEmptyCatalogueNeedsYes) {
    make_three_and_backup();
    const ToolRun refused = run_tool({"import", "three.rel", "backup.rla"});
    EXPECT_EQ(refused.exit_code, 1);
    // rfind with a start of 0 matches only at position 0, so this checks that standard error
    // begins with the warning.
    EXPECT_EQ(refused.err.rfind("Warning - Target Database Not Empty.\n   Duplicates may be "
                                "introduced!\n\n     Do you wish to proceed?\n",
                                0),
              0u)
        << refused.err;
    EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
    EXPECT_EQ(albums_in("three.rel", IX_ALBUM).size(), 3u);

    // --yes answers the question in advance, and it may come before the file names.
    const ToolRun added = run_tool({"import", "--yes", "three.rel", "backup.rla"});
    EXPECT_EQ(added.exit_code, 0) << added.err;
    EXPECT_EQ(albums_in("three.rel", IX_ALBUM).size(), 29u);
    EXPECT_EQ(check_failure("three.rel"), "");
}

TEST_F(ArchiveTool, OnATerminalTheQuestionIsAskedAndAnswered) {
    struct Case {
        const char* typed;
        int exit_code;
        std::size_t albums_after;
    };
    // Each pass rebuilds three.rel and the archive, so each answer starts from three albums.
    for (const Case& answer : {Case{"n\n", 1, 3}, Case{"y\n", 0, 29}}) {
        SCOPED_TRACE(answer.typed);
        make_three_and_backup();
        const ToolRun run =
            run_tool_on_terminal({"import", "three.rel", "backup.rla"}, answer.typed);
        EXPECT_EQ(run.exit_code, answer.exit_code) << run.out;
        // On a terminal the prompt ends with [y/N], and out holds everything the tool wrote there.
        EXPECT_NE(run.out.find("Do you wish to proceed? [y/N]"), std::string::npos) << run.out;
        EXPECT_EQ(albums_in("three.rel", IX_ALBUM).size(), answer.albums_after);
    }
}

TEST_F(ArchiveTool, RefusalsAndFailuresGoToStandardErrorInTheDialogsWords) {
    make_catalogue("albums.rel", 2);
    // A header whose magic field reads 3297 instead of 3296, followed by one zeroed album.
    std::vector<std::uint8_t> wrong_magic(256 + 388, 0);
    std::memcpy(wrong_magic.data(), "       0    3297       1", 24);
    scratch_.write("wrong.rla", wrong_magic);
    make_catalogue("empty.rel", 0);
    // Exporting an empty catalogue gives an archive with no albums, which import must then refuse.
    ASSERT_EQ(run_tool({"export", "empty.rel", "empty.rla"}).exit_code, 0);
    ASSERT_EQ(run_tool({"export", "albums.rel", "albums.rla"}).exit_code, 0);
    std::vector<std::uint8_t> other_layout(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    other_layout[105] = FT_USHORT;  // release_date unsigned: records as long as an album's
    scratch_.write("other.rel", other_layout);
    const char* const not_albums =
        "Error - Not an Album Database\nIts records are not laid out as albums.\n";

    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"import", "albums.rel", "wrong.rla"},
         "Error - Invalid Archive\nMagic is 12950 - Got 12951\n"},
        {{"import", "albums.rel", "empty.rla"}, "Error - No Archive Data\n"},
        {{"export", "other.rel", "other.rla"}, not_albums},
        {{"import", "other.rel", "albums.rla", "--yes"}, not_albums},
        {{"export", "albums.rel", "/dev/full"},
         "Error - Archive Not Written\nWriting /dev/full failed: No space left on device.\nThe "
         "archive is incomplete.\n"},
    };
    // Each refusal exits 1 and writes the dialog's text to standard error only, with nothing on
    // standard output.
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.exit_code, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    // After every case, albums.rel still holds two albums and passes the check, other.rel is
    // unchanged, and the refused export left no other.rla.
    EXPECT_EQ(albums_in("albums.rel", IX_ALBUM).size(), 2u);
    EXPECT_EQ(check_failure("albums.rel"), "");
    EXPECT_EQ(bytes_of("other.rel"), other_layout);
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "other.rla"));
}

// Exit code 2 marks wrong usage, distinct from the 1 of a refusal, and none of these may create
// a.rla or change the catalogue. The last case names the catalogue itself as the archive through
// another spelling of its path.
TEST_F(ArchiveTool, WrongUsageIsRefusedWithoutTouchingAnything) {
    make_catalogue("albums.rel", 1);
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"export", "albums.rel"},
                                               {"export", "albums.rel", "a.rla", "--index", "2"},
                                               {"export", "albums.rel", "a.rla", "--yes"},
                                               {"import", "albums.rel", "a.rla", "--index", "0"},
                                               {"import", "albums.rel", "a.rla", "extra"},
                                               {"export", "albums.rel", "./albums.rel"}}) {
        EXPECT_EQ(run_tool(arguments).exit_code, 2) << arguments.back();
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "a.rla"));
    EXPECT_EQ(albums_in("albums.rel", IX_ALBUM).size(), 1u) << "the catalogue is whole";
}

TEST_F(ArchiveTool, CsvExportAndImportGiveWhatTheDialogsGive) {
    make_catalogue("albums.rel", SAMPLE_ALBUMS);
    index_choice = IX_ALBUM;
    open_catalogue_named("albums");
    export_csv_to("dialog.csv");
    headless::choose_menu_item(main_, CMD_CLOSE);
    const std::vector<std::uint8_t> catalogue = bytes_of("albums.rel");

    // As with archives, --index 0 must reproduce the dialog's CSV file byte for byte.
    const ToolRun exported = run_tool({"export-csv", "albums.rel", "tool.csv", "--index", "0"});
    EXPECT_EQ(exported.exit_code, 0) << exported.err;
    EXPECT_EQ(exported.out, "26 albums written to tool.csv\n");
    EXPECT_EQ(bytes_of("tool.csv"), bytes_of("dialog.csv"));
    // The catalogue was closed before its bytes were taken. An unchanged file therefore shows that
    // export-csv writes nothing to it.
    EXPECT_EQ(bytes_of("albums.rel"), catalogue) << "read only: not even a user is counted";

    make_catalogue("copy.rel", 0);
    const ToolRun imported = run_tool({"import-csv", "copy.rel", "tool.csv"});
    EXPECT_EQ(imported.exit_code, 0) << imported.err;
    EXPECT_EQ(imported.out, "26 albums added to copy.rel\n");
    // The imported copy is exported again in the same order and compared with the first export.
    // This checks the round trip field for field.
    ASSERT_EQ(run_tool({"export-csv", "copy.rel", "again.csv", "--index", "0"}).exit_code, 0);
    EXPECT_EQ(bytes_of("again.csv"), bytes_of("tool.csv")) << "the same albums, field for field";

    // copy.rel now holds 26 albums, so a second CSV import needs --yes just as an archive import
    // does. With it the count doubles to 52.
    const ToolRun refused = run_tool({"import-csv", "copy.rel", "tool.csv"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
    const ToolRun added = run_tool({"import-csv", "--yes", "copy.rel", "tool.csv"});
    EXPECT_EQ(added.exit_code, 0) << added.err;
    EXPECT_EQ(albums_in("copy.rel", IX_ALBUM).size(), 52u);
    EXPECT_EQ(check_failure("copy.rel"), "");
}

TEST_F(ArchiveTool, CsvRefusalsAndFailuresGoToStandardErrorInTheDialogsWords) {
    make_catalogue("albums.rel", 2);
    scratch_.write("bad.csv", {'t', 'i', 't', 'l', 'e', '\n', 'a', '\n'});
    std::vector<std::uint8_t> other_layout(SCHEMA_IMAGE.begin(), SCHEMA_IMAGE.end());
    other_layout[105] = FT_USHORT;
    scratch_.write("other.rel", other_layout);

    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"import-csv", "albums.rel", "bad.csv", "--yes"},
         "Error - CSV File Refused\nbad.csv, line 1: the first row must name the columns "
         "title,artist,reference,label,comments,date,tracks,medium,style.\nNothing was added.\n"},
        {{"export-csv", "other.rel", "other.csv"},
         "Error - Not an Album Database\nIts records are not laid out as albums.\n"},
        {{"export-csv", "albums.rel", "/dev/full"},
         "Error - CSV File Not Written\nWriting /dev/full failed: No space left on device.\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.exit_code, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
    // Usage errors for the CSV commands; each must exit 2 and create no file.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"export-csv", "albums.rel"},
             {"export-csv", "albums.rel", "a.csv", "--yes"},
             {"import-csv", "albums.rel", "a.csv", "--index", "1"},
             {"export-csv", "albums.rel", "./albums.rel"}}) {
        EXPECT_EQ(run_tool(arguments).exit_code, 2) << arguments.back();
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "other.csv"));
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "a.csv"));
    EXPECT_EQ(albums_in("albums.rel", IX_ALBUM).size(), 2u);
    EXPECT_EQ(check_failure("albums.rel"), "");
}

}  // namespace
