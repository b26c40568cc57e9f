// Scenarios on the headless backend with the real main window: a catalogue
// made from the built-in empty image in a scratch directory, filled through
// the engine, opened as the Open dialog opens it; the test then plays the user
// in the query and find dialogs. After every scenario the file must pass the
// engine's checker.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "appstate/catalogue_state.h"
#include "appstate/query_state.h"
#include "appstate/reset.h"
#include "browse/find_dialog.h"
#include "browse/query_controls.h"
#include "catalogue/album.h"
#include "catalogue/schema_image.h"
#include "engine/check.h"
#include "engine/relation.h"
#include "filedlg/catalogue_session.h"
#include "platform/headless/gtest_failures.h"
#include "platform/headless/headless.h"
#include "resources/menu_ids.h"
#include "resources/resources.h"
#include "tests/support/catalogue_file.h"
#include "tests/support/scratch_directory.h"

template <std::size_t N>
void put_text(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Album k of n: titles sort as k, artists as (7k mod n), so the two orders
// differ; every style and media code comes round.
inline AlbumRecord numbered_album(int k, int n) {
    static constexpr std::int16_t STYLES[] = {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 14, 15};
    static constexpr std::int16_t MEDIA[] = {3, 2, 6, 7, 8, 5, 0};
    char text[64];
    AlbumRecord album{};
    std::snprintf(text, sizeof text, "Title %02d", k);
    put_text(album.album_title, text);
    std::snprintf(text, sizeof text, "Artist %02d", (7 * k) % n);
    put_text(album.artist, text);
    std::snprintf(text, sizeof text, "REF-%03d", k);
    put_text(album.record_ref, text);
    std::snprintf(text, sizeof text, "Label %d", k % 3);
    put_text(album.label, text);
    std::snprintf(text, sizeof text, "Comment on album %d", k);
    put_text(album.comments, text);
    album.release_date = static_cast<std::int16_t>(1960 + k);
    album.num_tracks = static_cast<std::int16_t>(8 + k % 7);
    album.record_media = MEDIA[k % 7];
    album.style = STYLES[k % 12];
    return album;
}

inline std::vector<AlbumRecord> numbered_albums(int n) {
    std::vector<AlbumRecord> albums;
    for (int k = 0; k < n; ++k) albums.push_back(numbered_album(k, n));
    return albums;
}

inline std::string title_of(const AlbumRecord& album) {
    return std::string(album.album_title, strnlen(album.album_title, sizeof album.album_title));
}

class QueryScenario : public ::testing::Test {
  protected:
    using Action = std::function<void(HWND dialog)>;

    void SetUp() override {
        headless::reset();
        report_headless_failures_to_gtest();
        install_albumry_resources();
        reset_application_state();
        register_main_window_class();  // false after the first test: already known
        main_ = create_main_window(0, SW_SHOWNORMAL);
        ASSERT_NE(main_, nullptr);
    }

    void TearDown() override {
        if (db_relation != nullptr) rel_close(db_relation);
        db_relation = nullptr;
        EXPECT_FALSE(headless::steps_left()) << "steps were queued that never ran";
        if (!path_.empty()) {
            const CheckResult check = check_relation_file(path_.c_str());
            EXPECT_TRUE(check.consistent) << check.violation;
            // Every open was closed again: the image's user count of 4 is back.
            EXPECT_EQ(check.summary.lock_byte, SCHEMA_IMAGE[1]);
        }
        headless::set_failure_handler(nullptr);
        headless::reset();
    }

    // Makes a catalogue of `albums` (added in this order) and opens it in
    // `index` order, as the Open command would.
    void open_catalogue_of(std::vector<AlbumRecord> albums, std::int16_t index) {
        path_ = (scratch_.path() / "albums.rel").string();
        ASSERT_NO_FATAL_FAILURE(make_album_catalogue(path_, albums));
        albums_ = albums;  // with their serial numbers
        index_choice = index;
        db_path = path_;
        db_caption_name = "albums.rel";
        ASSERT_EQ(open_catalogue(main_), 0);
        db_is_open = 1;
    }

    // The albums in the order of index_choice, as the dialog should show them.
    std::vector<AlbumRecord> in_index_order() const {
        std::vector<AlbumRecord> sorted = albums_;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return index_choice == INDEX_BY_TITLE ? std::strcmp(a.album_title, b.album_title) < 0
                                                  : std::strcmp(a.artist, b.artist) < 0;
        });
        return sorted;
    }

    // Runs the query dialog from the menu; the user does `actions` in turn,
    // each on the dialog active then, and finally presses Suspend.
    void run_query(const std::vector<Action>& actions, bool suspend = true) {
        for (const Action& action : actions) {
            headless::then([action] { action(headless::active_window()); });
        }
        if (suspend) {
            headless::then([] { headless::click(headless::active_window(), QUERY_SUSPEND); });
        }
        send_message(main_, WM_COMMAND, CMD_QUERY, 0);
    }

    // The albums of the file in index order, read through a handle of its own.
    std::vector<AlbumRecord> stored_albums() const {
        std::vector<AlbumRecord> stored;
        Relation* relation = rel_open(path_.c_str());
        if (relation == nullptr) return stored;
        AlbumRecord album{};
        for (int command = SEL_FIRST;
             rel_select(relation, index_choice, &album, command, nullptr) == RS_OK;
             command = SEL_NEXT) {
            stored.push_back(album);
        }
        rel_close(relation);
        return stored;
    }

    static int checked_style_box(HWND dialog) {
        int checked = 0;
        for (int id = FIRST_STYLE_BOX; id <= LAST_STYLE_BOX; ++id) {
            if (is_button_checked(dialog, id)) checked = checked == 0 ? id : -1;
        }
        return checked;  // 0 for none, -1 for more than one
    }
    static int checked_media_button(HWND dialog) {
        int checked = 0;
        for (int id = FIRST_MEDIA_BUTTON; id <= LAST_MEDIA_BUTTON; ++id) {
            if (is_button_checked(dialog, id)) checked = checked == 0 ? id : -1;
        }
        return checked;
    }

    // The boxes show `album`: every text and number, its style box (none for
    // a code without one) and its media button ("Other" for a code without one).
    static void expect_on_screen(HWND dialog, const AlbumRecord& album) {
        SCOPED_TRACE("on screen: " + title_of(album));
        EXPECT_EQ(item_text(dialog, QUERY_TITLE), album.album_title);
        EXPECT_EQ(item_text(dialog, QUERY_ARTIST), album.artist);
        EXPECT_EQ(item_text(dialog, QUERY_REFERENCE), album.record_ref);
        EXPECT_EQ(item_text(dialog, QUERY_LABEL), album.label);
        EXPECT_EQ(item_text(dialog, QUERY_COMMENTS), album.comments);
        EXPECT_EQ(item_text(dialog, QUERY_DATE),
                  std::to_string(static_cast<std::uint16_t>(album.release_date)));
        EXPECT_EQ(item_text(dialog, QUERY_TRACKS),
                  std::to_string(static_cast<std::uint16_t>(album.num_tracks)));
        int style_box = 0;
        for (const CodedButton& box : STYLE_BOXES) {
            if (box.code == album.style) style_box = box.id;
        }
        EXPECT_EQ(checked_style_box(dialog), style_box);
        int media_button = OTHER_MEDIA_BUTTON;
        for (const CodedButton& button : MEDIA_BUTTONS) {
            if (button.code == album.record_media) media_button = button.id;
        }
        EXPECT_EQ(checked_media_button(dialog), media_button);
    }

    static void expect_scroll_bar(HWND dialog, int last, int position) {
        int minimum = 0, maximum = 0;
        get_scroll_range(dialog, QUERY_SCROLL_BAR, &minimum, &maximum);
        EXPECT_EQ(minimum, 1);
        EXPECT_EQ(maximum, last);
        EXPECT_EQ(get_scroll_pos(dialog, QUERY_SCROLL_BAR), position);
    }

    static const headless::ShownBox& last_box() {
        static const headless::ShownBox none{"(no box shown)"};
        return headless::shown_boxes().empty() ? none : headless::shown_boxes().back();
    }

    static Action press(int id) {
        return [id](HWND dialog) { headless::click(dialog, id); };
    }
    static Action scroll_to(int code, int thumb = 0) {
        return
            [code, thumb](HWND dialog) { headless::scroll(dialog, QUERY_SCROLL_BAR, code, thumb); };
    }
    // In the find dialog (opened by the action before): the user fills the
    // boxes and lists with `fill` and presses its Find button.
    static Action search_with(std::function<void(HWND)> fill) {
        return [fill](HWND find) {
            fill(find);
            headless::click(find, FIND_FIND);
        };
    }

    ScratchDirectory scratch_;
    std::string path_;
    std::vector<AlbumRecord> albums_;
    HWND main_ = nullptr;
};
