// Scratch files for tests, and the bytes in them: what every suite needs to
// make, read and poke at files, read and written the plain way (not through
// the file layer under test).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A path for a scratch file named by `leaf`, removed if it is there. The
// process id is in the name: one test may run in two processes at once (the
// engine suite runs twice, mapped and positioned).
inline std::string scratch_path(const std::string& leaf) {
    std::string path = ::testing::TempDir() + "albumry_" + std::to_string(::getpid()) + "_" + leaf;
    std::remove(path.c_str());
    return path;
}

// The whole file, empty when it cannot be read.
inline std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the file hold exactly `bytes`.
inline void put_file_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// One byte, and a little-endian 32-bit number, at `offset`; 0 past the end.
inline std::uint8_t file_byte(const std::string& path, std::uint64_t offset) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    const int value = in.get();
    return value == std::char_traits<char>::eof() ? 0 : static_cast<std::uint8_t>(value);
}

inline std::uint32_t file_u32(const std::string& path, std::uint64_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | file_byte(path, offset + i);
    return value;
}

// Overwrites one byte, or a little-endian 32-bit number, at `offset`.
inline void poke_byte(const std::string& path, std::uint64_t offset, std::uint8_t value) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.put(static_cast<char>(value));
    ASSERT_TRUE(file.good()) << path;
}

inline void poke_u32(const std::string& path, std::uint64_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        poke_byte(path, offset + i, static_cast<std::uint8_t>(value >> 8 * i));
}
