/*
 * Helpers behind the archive and CSV scenarios: SetUp builds a fresh headless application with its
 * main window, and each user action queues a step that answers the file dialog the following menu
 * command opens, then chooses that command. Hooked file access replaces the global file_access
 * until stop_watching_files puts the system's back; TearDown closes any catalogue left open,
 * restores file access and checks that every queued step ran. Catalogues and archives are read
 * around the application: albums_in opens its own relation and albums_in_archive splits the raw
 * file after its 256-byte header.
 */
#include "archive_fixture.h"

#include <cstring>

#include "app/main_window.h"
#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/reset.h"
#include "engine/check.h"
#include "engine/relation.h"
#include "platform/file/file.h"
#include "platform/headless/gtest_failures.h"
#include "resources/menu_ids.h"
#include "resources/resources.h"
#include "tests/support/catalogue_file.h"

namespace {

void then_choose_file(int name_box, const std::string& name) {
    // The step is queued before the menu command runs and acts on whatever window is active when
    // it is taken: it types the name into the given name box and presses OK.
    headless::then([name_box, name] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, name_box, name);
        headless::click(dialog, IDOK);
    });
}

}  // namespace

AlbumRecord sample_album(int i) {
    AlbumRecord album{};
    // Bytes after the title's zero are carried through as they stand.
    std::memset(album.album_title, '#', sizeof album.album_title - 1);
    // For i from 0 to 25 the titles run "Album A" to "Album Z" and the artists "Artist Z" to
    // "Artist A"; the title string's own zero is copied with it.
    const std::string title = std::string("Album ") + static_cast<char>('A' + i);
    std::memcpy(album.album_title, title.c_str(), title.size() + 1);
    set_text(album.artist, std::string("Artist ") + static_cast<char>('Z' - i));
    set_text(album.record_ref, "REF-" + std::to_string(100 + i));
    set_text(album.label, "Label " + std::to_string(i % 5));
    set_text(album.comments, "Side one\r\nSide two, take " + std::to_string(i));
    album.release_date = static_cast<std::int16_t>(1950 + i);
    album.num_tracks = static_cast<std::int16_t>(i + 1);
    album.record_media = static_cast<std::int16_t>(i % 10);  // 1, 4 and 9 have no name
    album.style = static_cast<std::int16_t>(i % 17);         // 5, 10, 11 and 16 have none
    return album;
}

std::string without_serial(const AlbumRecord& album) {
    const char* bytes = reinterpret_cast<const char*>(&album);
    // Skips the first sizeof seq_num bytes of the record and keeps the rest raw, so the serial
    // must be the record's first member for it to be left out; bytes after a text's end are
    // compared too.
    return std::string(bytes + sizeof album.seq_num, sizeof album - sizeof album.seq_num);
}

void ArchiveScenario::SetUp() {
    headless::reset();
    report_headless_failures_to_gtest();
    // Resources are installed and the application state reset before the window class and main
    // window are made, so each test's window starts from that state.
    install_albumry_resources();
    reset_application_state();
    register_main_window_class();  // false after the first test: already known
    main_ = create_main_window(0, SW_SHOWNORMAL);
    ASSERT_NE(main_, nullptr);
}

void ArchiveScenario::watch_files(HookedFileAccess::Hook hook) {
    // Each hook object stays in watching_ until the fixture ends, since a catalogue opened while
    // it was current may still reach files through it; only the newest becomes file_access.
    watching_.push_back(std::make_unique<HookedFileAccess>(std::move(hook)));
    file_access = watching_.back().get();
}

void ArchiveScenario::stop_watching_files() {
    // A hook may refer to the test's locals: none is asked after this.
    for (const auto& watching : watching_) watching->stop();
    file_access = &system_file_access();
}

void ArchiveScenario::TearDown() {
    // A catalogue the test left open is closed here, before the hooks are stopped.
    if (db_relation != nullptr) rel_close(db_relation);
    db_relation = nullptr;
    stop_watching_files();
    // Every step queued with headless::then must have been taken; one left over means a command
    // never showed the window the test expected.
    EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
    headless::set_failure_handler(nullptr);
    headless::reset();
}

void ArchiveScenario::make_catalogue(const std::string& name, int albums) const {
    std::vector<AlbumRecord> scrambled;
    // (7k + 3) mod albums visits each index once when albums is not a multiple of 7; for 26 albums
    // the order starts 3, 10, 17, 24, 5, so serials follow neither title nor artist order.
    for (int k = 0; k < albums; ++k) scrambled.push_back(sample_album((7 * k + 3) % albums));
    make_album_catalogue((scratch_.path() / name).string(), scrambled);
}

void ArchiveScenario::open_catalogue_named(const std::string& name) {
    // Queued before CMD_OPEN is chosen, the step answers the Open dialog that command shows.
    headless::then([name] {
        HWND dialog = headless::active_window();
        headless::type_text(dialog, OPEN_NAME_BOX, name);
        headless::click(dialog, IDOK);
    });
    headless::choose_menu_item(main_, CMD_OPEN);
    // A failed ASSERT here leaves only this helper; the calling test goes on unless it checks for
    // a fatal failure.
    ASSERT_EQ(db_is_open, 1) << name << " did not open";
}

void ArchiveScenario::export_to(const std::string& archive) {
    then_choose_file(ARCHIVE_NAME_BOX, archive);
    headless::choose_menu_item(main_, CMD_EXPORT);
}

void ArchiveScenario::import_from(const std::string& archive) {
    then_choose_file(ARCHIVE_NAME_BOX, archive);
    headless::choose_menu_item(main_, CMD_IMPORT);
}

void ArchiveScenario::export_csv_to(const std::string& name) {
    then_choose_file(CSV_NAME_BOX, name);
    headless::choose_menu_item(main_, CMD_EXPORT_CSV);
}

void ArchiveScenario::import_csv_from(const std::string& name) {
    then_choose_file(CSV_NAME_BOX, name);
    headless::choose_menu_item(main_, CMD_IMPORT_CSV);
}

std::vector<AlbumRecord> ArchiveScenario::albums_in(const std::string& catalogue, int index) {
    std::vector<AlbumRecord> albums;
    Relation* relation = rel_open(catalogue.c_str());
    if (relation == nullptr) {
        ADD_FAILURE() << catalogue << ": " << rel_message;
        return albums;
    }
    AlbumRecord album{};
    // Selects with SEL_FIRST, then SEL_NEXT until rel_select stops returning RS_OK; a catalogue
    // that will not open adds a failure with rel_message and yields no albums.
    for (int command = SEL_FIRST; rel_select(relation, index, &album, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        albums.push_back(album);
    }
    rel_close(relation);
    return albums;
}

std::vector<AlbumRecord> ArchiveScenario::albums_in_archive(const std::string& archive) const {
    const std::vector<std::uint8_t> bytes = scratch_.read(archive);
    std::vector<AlbumRecord> albums;
    // Albums start after the 256-byte header block and are read whole; trailing bytes shorter than
    // one AlbumRecord are dropped, e.g. 256 + 2 * sizeof(AlbumRecord) + 10 bytes give two albums.
    for (std::size_t at = 256; at + sizeof(AlbumRecord) <= bytes.size();
         at += sizeof(AlbumRecord)) {
        AlbumRecord album{};
        std::memcpy(&album, bytes.data() + at, sizeof album);
        albums.push_back(album);
    }
    return albums;
}

const headless::ShownBox& ArchiveScenario::last_box() const {
    // With no box shown, failure messages that stream last_box().text print "(no box shown)"
    // instead of needing a check first.
    static const headless::ShownBox none{"(no box shown)"};
    return headless::shown_boxes().empty() ? none : headless::shown_boxes().back();
}

std::string ArchiveScenario::check_failure(const std::string& catalogue) {
    const CheckResult result = check_relation_file(catalogue.c_str());
    // An empty string means the file is consistent, so tests compare the result with "" and see
    // the violation text when it differs.
    return result.consistent ? "" : result.violation;
}
