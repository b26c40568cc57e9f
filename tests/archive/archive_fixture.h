// Scenarios of Export and Import (of archives and of CSV files) on the
// headless backend: the test plays the user through the menu and the Archive
// or CSV File dialog, in a scratch directory, on catalogues made from the
// built-in image.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "catalogue/album.h"
#include "platform/headless/headless.h"
#include "resources/file_dialog_ids.h"
#include "tests/support/hooked_file_access.h"
#include "tests/support/scratch_directory.h"

constexpr int OPEN_NAME_BOX = OPEN_DIALOG_BASE + NAME_BOX;
constexpr int ARCHIVE_NAME_BOX = ARCHIVE_DIALOG_BASE + NAME_BOX;
constexpr int CSV_NAME_BOX = CSV_DIALOG_BASE + NAME_BOX;

// The sample albums: album i has the i-th title and the i-th artist from the
// end of the alphabet, so title order and artist order are each other's
// reverse; every field is filled, codes include ones without a name, and the
// bytes after the title's terminating zero are not zero.
constexpr int SAMPLE_ALBUMS = 26;
AlbumRecord sample_album(int i);

// Sets a text field to `text` (cut to the field less its end zero) with
// zeros after it.
template <std::size_t N>
void set_text(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    text.copy(field, std::min(text.size(), N - 1));
}

// Everything of an album but its serial number, for comparing albums that
// went through an archive.
std::string without_serial(const AlbumRecord& album);

class ArchiveScenario : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes `name` a catalogue of the first `albums` sample albums, added in
    // a scrambled order so that their serials follow neither index.
    void make_catalogue(const std::string& name, int albums) const;
    // The user opens the catalogue through the Open dialog.
    void open_catalogue_named(const std::string& name);
    // The user chooses Export (or Import) Database and types `archive` in the Archive dialog.
    void export_to(const std::string& archive);
    void import_from(const std::string& archive);
    // The user chooses Export to CSV (or Import from CSV) and types `name` in the CSV File dialog.
    void export_csv_to(const std::string& name);
    void import_csv_from(const std::string& name);

    // The albums of a catalogue in the order of `index`, read through a handle of the test's own.
    static std::vector<AlbumRecord> albums_in(const std::string& catalogue, int index);
    // The albums stored in an archive file, in file order.
    std::vector<AlbumRecord> albums_in_archive(const std::string& archive) const;
    std::vector<std::uint8_t> bytes_of(const std::string& name) const {
        return scratch_.read(name);
    }

    const headless::ShownBox& last_box() const;
    static std::string check_failure(const std::string& catalogue);

    // From now on the commands reach files through an access that asks
    // `hook` first (tests/support/hooked_file_access.h); catalogues opened
    // meanwhile keep it until they are closed, at the latest in TearDown.
    void watch_files(HookedFileAccess::Hook hook);
    // The commands go back to the system's calls.
    void stop_watching_files();

    ScratchDirectory scratch_;
    HWND main_ = nullptr;

  private:
    std::vector<std::unique_ptr<HookedFileAccess>> watching_;  // each outlives TearDown
};
