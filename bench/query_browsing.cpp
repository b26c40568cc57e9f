#include "bench/query_browsing.h"

#include <functional>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/main_window_commands.h"
#include "appstate/catalogue_state.h"
#include "bench/file_counts.h"
#include "bench/timing.h"
#include "browse/query_controls.h"
#include "engine/relation.h"
#include "filedlg/catalogue_session.h"
#include "platform/headless/headless.h"
#include "resources/resources.h"

namespace {

// The main window, made once for the whole run as start-up makes it. Any
// action the backend finds impossible ends the benchmark.
HWND application_window() {
    static HWND window = [] {
        headless::set_failure_handler(
            [](const std::string& what) { bench_fail("headless backend", what.c_str()); });
        install_albumry_resources();
        register_main_window_class();
        return create_main_window(0, SW_SHOWNORMAL);
    }();
    if (window == nullptr) bench_fail("headless backend", "no main window");
    return window;
}

// The serial number of the last album in title order, read apart from the application.
std::int32_t last_title_serial(const std::string& path) {
    Relation* relation = rel_open(path.c_str(), bench_files());
    AlbumRecord album{};
    if (relation == nullptr || rel_select(relation, IX_ALBUM, &album, SEL_LAST, nullptr) != RS_OK) {
        bench_fail("finding the last album", rel_message);
    }
    rel_close(relation);
    return album.seq_num;
}

// As the Open command leaves the application.
void open_in_application(HWND window, const std::string& path) {
    index_choice = INDEX_BY_TITLE;
    db_path = path;
    db_caption_name = "albums.rel";
    if (open_catalogue(window) != 0) bench_fail("opening the catalogue", path.c_str());
    db_is_open = 1;
}

void close_in_application(HWND window) {
    close_catalogue(window);
    db_is_open = 0;
}

}  // namespace

void browse_query_dialog(const std::string& path, std::int32_t albums, Measurement& measurement) {
    HWND window = application_window();
    std::int32_t last_serial = last_title_serial(path);
    open_in_application(window, path);

    // The dialog opens on the first album; each step then runs inside its
    // modal loop and queues the next, so the loop's own work between steps
    // is timed too. The backend's record of changed windows is emptied at
    // every step, or it would grow by some thirteen entries a step.
    std::int32_t steps = albums - 1;
    std::optional<Timed> timed;
    std::function<void()> step = [&] {
        HWND dialog = headless::active_window();
        if (steps > 0) {
            headless::scroll(dialog, QUERY_SCROLL_BAR, SB_LINEDOWN);
            headless::clear_changes();
            if (--steps > 0) {
                headless::then(step);
                return;
            }
        }
        timed->stop(static_cast<std::uint64_t>(albums - 1));
        if (record_position != albums || current_album.seq_num != last_serial ||
            item_text(dialog, QUERY_TITLE) != current_album.album_title) {
            bench_fail("browsing", "the dialog did not end on the last album");
        }
        headless::click(dialog, QUERY_SUSPEND);
    };
    headless::then([&] {
        timed.emplace(measurement, true);
        step();
    });
    headless::choose_menu_item(window, CMD_QUERY);
    if (headless::steps_left()) bench_fail("browsing", "the query dialog ended early");
    close_in_application(window);
}
