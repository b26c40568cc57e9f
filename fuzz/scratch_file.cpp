/*
 * Gives each fuzz target a file path per leaf name, using /dev/shm when it is writable and TMPDIR
 * or /tmp otherwise. Every path handed out is recorded so that an atexit handler unlinks them all.
 * The first call of scratch_file registers that cleanup. write_whole_file stores an input as a
 * file's whole content, and any failure becomes an aborting finding report.
 */
#include "fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file/file.h"

namespace {

// A function-local static, built on first use, so the list exists for the first scratch_file call
// and is still there when the atexit handler runs.
std::vector<std::string>& made_files() {
    static std::vector<std::string> files;
    return files;
}

void remove_made_files() {
    for (const std::string& file : made_files()) ::unlink(file.c_str());
}

}  // namespace

std::string scratch_file(const char* leaf) {
    std::string directory = "/dev/shm";
    if (::access(directory.c_str(), W_OK) != 0) {
        const char* temp = std::getenv("TMPDIR");
        directory = temp != nullptr ? temp : "/tmp";
    }
    std::string path = directory + "/albumry_fuzz_" + std::to_string(::getpid()) + "_" + leaf;
    if (made_files().empty()) std::atexit(remove_made_files);
    made_files().push_back(path);
    return path;
}

void write_whole_file(const std::string& path, const void* data, std::size_t size) {
    HFILE file = file_open(path.c_str(), OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) fuzz_finding("cannot create the scratch file %s", path.c_str());
    if (size > 0 && file_write_at(file, 0, data, size) != static_cast<long>(size)) {
        fuzz_finding("cannot write the scratch file %s", path.c_str());
    }
    file_close(file);
}

void fuzz_finding(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::fputs("finding: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
    std::abort();
}
