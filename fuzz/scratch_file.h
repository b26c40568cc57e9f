// Files for the fuzz targets: the engine reaches relations and archives by
// name, so each input is written to a file of this process first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A path of this process for `leaf`, in /dev/shm when there is one (inputs
// are written thousands of times a second), else in TMPDIR or /tmp. The
// file is removed when the process exits normally.
std::string scratch_file(const char* leaf);

// Writes `size` bytes as the whole content of `path`.
void write_whole_file(const std::string& path, const void* data, std::size_t size);

// Reports a finding and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fuzz_finding(const char* format, ...) __attribute__((format(printf, 1, 2)));
