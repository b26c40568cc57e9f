// A fresh directory for one test, made current for its duration: the file
// dialogs' listing changes the process's current directory, so the previous
// one is restored and the directory removed afterwards.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Whether the directory line `line` shows `directory`: whole, or its end
// behind "..." when the path is too long for the line.
inline bool shows_directory(const std::string& line, const std::filesystem::path& directory) {
    const std::string path = directory.string();
    if (line == path) return true;
    return line.size() > 3 && line.compare(0, 3, "...") == 0 && path.size() >= line.size() - 3 &&
           path.compare(path.size() - (line.size() - 3), std::string::npos, line, 3) == 0;
}

class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "albumry-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::filesystem::path& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read(const std::filesystem::path& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
