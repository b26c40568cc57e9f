// Printing scenarios on the headless backend with the real main window: a
// scratch directory holds the profile (ALBUMRY_PROFILE points at it) and the
// catalogue; the headless printers record every job's pages.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_commands.h"
#include "appstate/catalogue_state.h"
#include "appstate/printer_state.h"
#include "appstate/reset.h"
#include "engine/relation.h"
#include "platform/headless/gtest_failures.h"
#include "platform/headless/headless.h"
#include "platform/headless/print_jobs.h"
#include "print/print_dialog.h"
#include "print/printer_profile.h"
#include "resources/resources.h"
#include "tests/support/catalogue_file.h"

// A directory of its own for one test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "albumry-print-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// Album i of n: its title orders it i-th by title and its artist (n-1-i)-th by
// artist, so the two indexes give opposite orders.
// REQUIRES: 0 <= i < n <= 1000.
inline AlbumRecord numbered_album(int i, int n) {
    auto numbered = [](const char* word, int number) {
        char text[32];
        std::snprintf(text, sizeof text, "%s %03d", word, number);
        return std::string(text);
    };
    AlbumRecord album{};
    numbered("Title", i).copy(album.album_title, sizeof album.album_title - 1);
    numbered("Artist", n - 1 - i).copy(album.artist, sizeof album.artist - 1);
    numbered("Label", i).copy(album.label, sizeof album.label - 1);
    return album;
}

// Writes an empty catalogue file and adds the albums to it.
inline void make_catalogue(const std::string& path, std::vector<AlbumRecord> albums) {
    make_album_catalogue(path, albums);
}

inline std::vector<AlbumRecord> numbered_albums(int n) {
    std::vector<AlbumRecord> albums;
    for (int i = 0; i < n; ++i) albums.push_back(numbered_album(i, n));
    return albums;
}

class PrintScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        headless::clear_printing();
        report_headless_failures_to_gtest();
        install_albumry_resources();
        reset_application_state();
        setenv("ALBUMRY_PROFILE", (scratch_ / "win.ini").c_str(), 1);
        write_profile("[windows]\ndevice=Test PDF,PDF,listing.pdf\n");
        register_main_window_class();
        main_ = create_main_window(0, SW_SHOWNORMAL);
        ASSERT_NE(main_, nullptr);
    }

    void TearDown() override {
        if (db_relation != nullptr) rel_close(db_relation);
        db_relation = nullptr;
        EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
        headless::set_failure_handler(nullptr);
        headless::reset();
        headless::clear_printing();
        unsetenv("ALBUMRY_PROFILE");
    }

    void write_profile(const std::string& text) const { scratch_.write("win.ini", text); }

    // Opens a catalogue of these albums as the Open command leaves it.
    void open_catalogue(const std::vector<AlbumRecord>& albums) {
        std::string path = scratch_ / "albums.rel";
        make_catalogue(path, albums);
        db_relation = rel_open(path.c_str());
        ASSERT_NE(db_relation, nullptr) << rel_message;
        record_count = rel_count(db_relation);
        db_is_open = 1;
    }

    void choose(int command) const { headless::choose_menu_item(main_, command); }

    const headless::RecordedJob& only_job() const {
        static const headless::RecordedJob none;
        EXPECT_EQ(headless::print_jobs().size(), 1u);
        return headless::print_jobs().empty() ? none : headless::print_jobs().front();
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const headless::ShownBox& box : headless::shown_boxes()) texts.push_back(box.text);
        return texts;
    }

    ScratchFolder scratch_;
    HWND main_ = nullptr;
};
