// Printing the listing through a real print queue: the test starts a CUPS
// scheduler of its own (configuration, spool, cache and logs in a scratch
// folder, listening on a socket there; no system service), adds a queue for
// the cups-pdf virtual printer, and chooses Print in the main window on the
// Qt backend with the profile's printer "AlbumryPDF,QUEUE,SPOOL:". The PDF
// that cups-pdf writes is read back with poppler's tools: its pages, 63 lines
// a page, in index order. Every wait has a time limit, and the scheduler is
// stopped on every path (and dies with the test if the test is killed).
//
// The test skips, saying why, only where no spooler can start here: cupsd,
// lpadmin, cups-pdf or poppler's tools missing, or not running as root
// (cups-pdf is a root-only backend).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_commands.h"
#include "appstate/catalogue_state.h"
#include "appstate/printer_state.h"
#include "platform/backend_input.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "print/listing/listing_layout.h"
#include "resources/resources.h"
#include "tests/support/catalogue_file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* QUEUE = "AlbumryPDF";
constexpr const char* CUPSD = "/usr/sbin/cupsd";
constexpr const char* CUPS_PDF_BACKEND = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* CUPS_PDF_PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* CUPS_PDF_CONFIG = "/etc/cups/cups-pdf.conf";

struct CommandRun {
    int exit_code = -1;  // -1: could not run, or killed at the time limit
    std::string output;  // standard output and standard error
};

// Runs a program (no shell) with a time limit.
CommandRun run(const std::vector<std::string>& argv, std::chrono::seconds limit) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], 1);
        ::dup2(pipe_ends[1], 2);
        std::vector<char*> args;
        for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    CommandRun result;
    const auto deadline = Clock::now() + limit;
    bool open = child > 0;
    while (open && Clock::now() < deadline) {
        pollfd readable{pipe_ends[0], POLLIN, 0};
        if (::poll(&readable, 1, 100) <= 0) continue;
        char buffer[4096];
        ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
        if (got <= 0)
            open = false;
        else
            result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    if (child <= 0) return result;
    if (open) ::kill(child, SIGKILL);  // past the limit
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!open && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

// A scratch folder removed afterwards.
struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "albumry-cups-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// A CUPS scheduler of the test's own, stopped when this goes.
class Scheduler {
  public:
    explicit Scheduler(const fs::path& root) : root_(root) {
        for (const char* folder : {"spool", "cache", "state", "log", "tmp"})
            fs::create_directories(root / folder);
        // Filters run as the unprivileged "lp" user and write their scratch files here.
        ::chmod((root / "tmp").c_str(), 01777);
        std::ofstream(root / "cupsd.conf") << "Listen " << socket().string() << "\n"
                                           << "LogLevel warn\nBrowsing No\n"
                                              "DefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n"
                                              "  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n"
                                              "    Order deny,allow\n    Allow all\n"
                                              "  </Limit>\n</Policy>\n";
        std::ofstream files(root / "cups-files.conf");
        files << "ServerRoot " << root.string() << "\n";
        for (auto [key, folder] : {std::pair{"RequestRoot", "spool"},
                                   {"CacheDir", "cache"},
                                   {"StateDir", "state"},
                                   {"TempDir", "tmp"}}) {
            files << key << " " << (root / folder).string() << "\n";
        }
        files << "ErrorLog " << (root / "log" / "error_log").string() << "\n"
              << "AccessLog " << (root / "log" / "access_log").string() << "\n"
              << "PageLog " << (root / "log" / "page_log").string() << "\n"
              << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    }
    ~Scheduler() { stop(); }

    fs::path socket() const { return root_ / "cups.sock"; }

    // Starts cupsd in the foreground and waits (at most 10 s) until it answers
    // on its socket. false, with the reason in `why`, when it does not.
    bool start(std::string& why) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string config = (root_ / "cupsd.conf").string();
            const std::string files = (root_ / "cups-files.conf").string();
            ::execl(CUPSD, CUPSD, "-f", "-c", config.c_str(), "-s", files.c_str(), nullptr);
            ::_exit(127);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                why = "cupsd ended at start: " + log_tail();
                return false;
            }
            if (answers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why = "cupsd did not answer within 10 s: " + log_tail();
        return false;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
    }

    std::string log_tail() const {
        std::ifstream in(root_ / "log" / "error_log");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
    }

  private:
    bool answers() const {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket().c_str());
        bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    fs::path root_;
    pid_t pid_ = -1;
};

// Where cups-pdf puts a job of this user: its "Out" setting, with ${HOME}
// and ${USER} filled in ("/var/spool/cups-pdf/${USER}" when unset).
fs::path cups_pdf_output_folder() {
    std::string out = "/var/spool/cups-pdf/${USER}";
    std::ifstream config(CUPS_PDF_CONFIG);
    for (std::string line; std::getline(config, line);) {
        std::istringstream words(line);
        std::string key, value;
        if (words >> key >> value && key == "Out") out = value;
    }
    const passwd* user = ::getpwuid(::geteuid());
    auto fill = [&](const std::string& name, const std::string& value) {
        for (std::size_t at; (at = out.find(name)) != std::string::npos;)
            out.replace(at, name.size(), value);
    };
    fill("${HOME}", user != nullptr ? user->pw_dir : "");
    fill("${USER}", user != nullptr ? user->pw_name : "");
    return out;
}

std::set<fs::path> pdf_files_in(const fs::path& folder) {
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".pdf") files.insert(entry.path());
    return files;
}

// Blanks collapsed to one: pdftotext lays columns out by position.
std::string collapsed(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The pages of the text, each as its non-empty lines, blanks collapsed.
std::vector<std::vector<std::string>> pages_of(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    auto end_line = [&] {
        if (std::string c = collapsed(line); !c.empty()) pages.back().push_back(c);
        line.clear();
    };
    for (char c : text) {
        if (c == '\f') {
            end_line();
            pages.emplace_back();
        } else if (c == '\n') {
            end_line();
        } else {
            line += c;
        }
    }
    end_line();
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

// UTF-8 characters of a line.
std::vector<std::string> characters(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        out.push_back(line.substr(i, length));
        i += length;
    }
    return out;
}

// The PDF's text comes back through the virtual printer's PostScript step
// with glyph codes of its own for the letters (one code per letter throughout
// the font), and text extraction may lose a letter whose code it cannot place
// (everywhere that letter occurs). The printed lines match the expected ones
// when, with at most two letters lost everywhere, one consistent one-to-one
// mapping of codes to letters turns every printed line into its expected line.
// Returns "" when they match, else where they first differ.
std::string compare_through_glyphs(const std::vector<std::vector<std::string>>& printed,
                                   const std::vector<std::vector<std::string>>& expected) {
    if (printed.size() != expected.size())
        return std::to_string(printed.size()) + " pages, not " + std::to_string(expected.size());
    std::vector<std::pair<std::vector<std::string>, std::string>> lines;  // printed, expected
    std::set<char> letters;
    for (std::size_t page = 0; page < expected.size(); ++page) {
        if (printed[page].size() != expected[page].size())
            return "page " + std::to_string(page + 1) + ": " +
                   std::to_string(printed[page].size()) + " lines, not " +
                   std::to_string(expected[page].size());
        for (std::size_t i = 0; i < expected[page].size(); ++i) {
            lines.emplace_back(characters(printed[page][i]), expected[page][i]);
            letters.insert(expected[page][i].begin(), expected[page][i].end());
        }
    }
    letters.erase(' ');
    auto without = [](std::string text, const std::set<char>& lost) {
        std::erase_if(text, [&](char c) { return lost.contains(c); });
        return text;
    };
    auto mismatch = [&](const std::set<char>& lost) -> std::string {
        std::map<std::string, char> to_letter;
        std::map<char, std::string> to_code;
        for (const auto& [codes, want_whole] : lines) {
            const std::string want = without(want_whole, lost);
            const std::string where = "\"" + want_whole + "\"";
            if (codes.size() != want.size()) return where + ": length differs";
            for (std::size_t k = 0; k < want.size(); ++k) {
                if ((codes[k] == " ") != (want[k] == ' ')) return where + ": blanks differ";
                auto letter = to_letter.emplace(codes[k], want[k]).first;
                auto code = to_code.emplace(want[k], codes[k]).first;
                if (letter->second != want[k] || code->second != codes[k])
                    return where + ": differs at character " + std::to_string(k + 1);
            }
        }
        return "";
    };
    const std::string exact = mismatch({});
    if (exact.empty()) return "";
    for (char first : letters) {
        if (mismatch({first}).empty()) return "";
        for (char second : letters)
            if (second > first && mismatch({first, second}).empty()) return "";
    }
    return exact;
}

std::string missing_tool() {
    for (const char* path : {CUPSD, "/usr/sbin/lpadmin", "/usr/bin/lpstat", CUPS_PDF_BACKEND,
                             CUPS_PDF_PPD, "/usr/bin/pdftotext", "/usr/bin/pdfinfo"}) {
        if (::access(path, F_OK) != 0) return path;
    }
    return "";
}

AlbumRecord album(int i, int n) {
    AlbumRecord a{};
    std::snprintf(a.album_title, sizeof a.album_title, "Title %03d", i);
    std::snprintf(a.artist, sizeof a.artist, "Artist %03d", n - 1 - i);
    std::snprintf(a.label, sizeof a.label, "Label %03d", i);
    return a;
}

// Accepts each dialog that comes up modally (the printer's setup), as a user
// pressing OK.
void accept_setup_dialogs(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    timer.start(50);
}

TEST(RealPrintQueue, PrintsTheListingThroughCupsPdfInPagesOf63LinesInIndexOrder) {
    if (std::string missing = missing_tool(); !missing.empty())
        GTEST_SKIP() << "no spooler can start here: " << missing
                     << " is missing (scripts/setup installs cups and printer-driver-cups-pdf)";
    if (::geteuid() != 0)
        GTEST_SKIP() << "no spooler can start here: the cups-pdf backend runs only for root";

    Scratch scratch;
    // The filters run as the unprivileged "lp" user and read the spooled job
    // from inside this folder.
    ::chmod(scratch.path.c_str(), 0755);
    Scheduler scheduler(scratch.path / "cups");
    std::string why;
    if (!scheduler.start(why)) GTEST_SKIP() << "no spooler can start here: " << why;
    const std::string server = scheduler.socket().string();
    const CommandRun added = run({"/usr/sbin/lpadmin", "-h", server, "-p", QUEUE, "-v",
                                  "cups-pdf:/", "-P", CUPS_PDF_PPD, "-E"},
                                 std::chrono::seconds(20));
    ASSERT_EQ(added.exit_code, 0) << added.output;

    // Qt's print support and the commands talk to this scheduler only.
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    std::ofstream(scratch.path / "win.ini") << "[windows]\ndevice=" << QUEUE << ",QUEUE,SPOOL:\n";
    ::setenv("ALBUMRY_PROFILE", (scratch.path / "win.ini").c_str(), 1);

    constexpr int ALBUMS = 130;  // two full pages and four lines
    std::vector<AlbumRecord> albums;
    for (int i = 0; i < ALBUMS; ++i) albums.push_back(album(i, ALBUMS));
    const std::string catalogue = (scratch.path / "albums.rel").string();
    make_album_catalogue(catalogue, albums);

    install_albumry_resources();
    qt_backend();
    ASSERT_TRUE(register_main_window_class());
    HWND main = create_main_window(0, SW_SHOWNORMAL);
    ASSERT_NE(main, nullptr);
    db_relation = rel_open(catalogue.c_str());
    ASSERT_NE(db_relation, nullptr) << rel_message;
    record_count = rel_count(db_relation);
    db_is_open = 1;
    index_choice = IX_ARTIST;  // the opposite of title order
    device_mode_entry = nullptr;

    const fs::path output_folder = cups_pdf_output_folder();
    const std::set<fs::path> before = pdf_files_in(output_folder);
    QTimer setup_ok;
    accept_setup_dialogs(setup_ok);
    send_message(main, WM_COMMAND, CMD_PRINT, 0);  // Setup runs first: OK; then the listing
    setup_ok.stop();
    rel_close(db_relation);
    db_relation = nullptr;
    reset_window_layer();

    // The job goes through the queue's filters and cups-pdf: wait until the
    // queue is empty and the new PDF is there, at most a minute.
    fs::path printed;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::string jobs = "?";
    while (Clock::now() < deadline) {
        jobs = run({"/usr/bin/lpstat", "-h", server, "-o", QUEUE}, std::chrono::seconds(10)).output;
        for (const fs::path& file : pdf_files_in(output_folder))
            if (!before.contains(file)) printed = file;
        if (jobs.empty() && !printed.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(printed.empty()) << "no PDF in " << output_folder << "; jobs: " << jobs
                                  << "; scheduler: " << scheduler.log_tail();
    struct Removed {
        fs::path file;
        ~Removed() {
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    } removed{printed};
    ASSERT_TRUE(jobs.empty()) << jobs << "; scheduler: " << scheduler.log_tail();
    scheduler.stop();

    const CommandRun info = run({"/usr/bin/pdfinfo", printed.string()}, std::chrono::seconds(20));
    EXPECT_NE(info.output.find("Pages:           3"), std::string::npos) << info.output;
    const CommandRun text =
        run({"/usr/bin/pdftotext", "-layout", printed.string(), "-"}, std::chrono::seconds(20));
    ASSERT_EQ(text.exit_code, 0) << text.output;

    // The expected pages: each header, then the albums by artist, 63 a page.
    std::vector<std::vector<std::string>> expected;
    for (int i = 0; i < ALBUMS; ++i) {
        if (i % LINES_PER_PAGE == 0)
            expected.push_back({collapsed(page_header(int(expected.size()) + 1))});
        expected.back().push_back(collapsed(record_line(albums[ALBUMS - 1 - i])));
    }
    ASSERT_EQ(expected.size(), 3u);
    ASSERT_EQ(expected[0].size(), 1u + 63u);
    EXPECT_EQ(compare_through_glyphs(pages_of(text.output), expected), "");
}

}  // namespace
