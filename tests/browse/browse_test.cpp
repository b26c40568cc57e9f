// Browsing the catalogue in the query dialog: line steps, jumps and the thumb
// in both index orders; the close box, Suspend, and the keys that end nothing.
#include "query_fixture.h"

namespace {

struct Move {
    const char* what;
    int code;  // -1: no move, only look
    int thumb;
    int position;  // where the dialog should then stand, 1-based
};

constexpr int ALBUMS = 30;

// The steps run in this order on one dialog, each starting where the one before stopped. Page
// codes jump to the first or last album, and line steps stop at the ends. The thumb moves on both
// track and release, a thumb beyond the end stops at the last album, and SB_BOTTOM does nothing.
const Move MOVES[] = {
    {"opening", -1, 0, 1},
    {"line down", SB_LINEDOWN, 0, 2},
    {"line down again", SB_LINEDOWN, 0, 3},
    {"line up", SB_LINEUP, 0, 2},
    {"page down jumps to the last", SB_PAGEDOWN, 0, ALBUMS},
    {"line down on the last does nothing", SB_LINEDOWN, 0, ALBUMS},
    {"thumb released at 7", SB_THUMBPOSITION, 7, 7},
    {"thumb dragged back to 3", SB_THUMBTRACK, 3, 3},
    {"thumb released where it stands", SB_THUMBPOSITION, 3, 3},
    {"thumb dragged on to 20", SB_THUMBTRACK, 20, 20},
    {"page up jumps to the first", SB_PAGEUP, 0, 1},
    {"line up on the first does nothing", SB_LINEUP, 0, 1},
    {"top and bottom codes do nothing", SB_BOTTOM, 0, 1},
    {"thumb beyond the last stops at the last", SB_THUMBPOSITION, ALBUMS + 5, ALBUMS},
};

class BrowseOrder : public QueryScenario, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(BrowseOrder, LineStepsJumpsAndTheThumbFollowTheIndex) {
    open_catalogue_of(numbered_albums(ALBUMS), GetParam());
    const std::vector<AlbumRecord> order = in_index_order();
    std::vector<Action> actions;
    for (const Move& move : MOVES) {
        // move is copied into each action, while order is captured by reference and must live
        // until run_query returns.
        actions.push_back([&order, move](HWND dialog) {
            SCOPED_TRACE(move.what);
            // A code of -1 makes the step only check where the dialog stands.
            if (move.code >= 0) headless::scroll(dialog, QUERY_SCROLL_BAR, move.code, move.thumb);
            // position is 1-based, so the expected album is at position - 1 in index order.
            const AlbumRecord& expected = order[static_cast<std::size_t>(move.position - 1)];
            EXPECT_EQ(record_position, move.position);
            EXPECT_EQ(current_album.seq_num, expected.seq_num);
            expect_on_screen(dialog, expected);
            expect_scroll_bar(dialog, ALBUMS, move.position);
        });
    }
    run_query(actions);
    EXPECT_EQ(db_is_open, 1) << "Suspend keeps the catalogue open";
}

INSTANTIATE_TEST_SUITE_P(BothIndexes, BrowseOrder, ::testing::Values(IX_ALBUM, IX_ARTIST),
                         [](const auto& order) {
                             return order.param == IX_ALBUM ? "ByTitle" : "ByArtist";
                         });

// Neither key may end the dialog or show a box. The third step still running, with the title
// unchanged, shows the dialog stayed open.
TEST_F(QueryScenario, EnterAndEscapeDoNotEndTheDialog) {
    open_catalogue_of(numbered_albums(5), IX_ALBUM);
    run_query({
        [](HWND dialog) { headless::press_key(dialog, VK_RETURN); },
        [](HWND dialog) { headless::press_key(dialog, VK_ESCAPE); },
        [](HWND dialog) {
            // The title carries the catalogue's file name followed by two blanks.
            EXPECT_EQ(window_text(dialog), "Open Database - albums.rel  ");
            EXPECT_TRUE(headless::shown_boxes().empty());
        },
    });
}

TEST_F(QueryScenario, TheCloseBoxClosesTheCatalogueButLeavesNameAndCount) {
    open_catalogue_of(numbered_albums(12), IX_ALBUM);
    // Page down first moves to album 12, so a position of 1 afterwards shows that closing resets
    // it while the count stays.
    run_query({scroll_to(SB_PAGEDOWN), [](HWND dialog) { headless::close_window(dialog); }}, false);
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(db_relation, nullptr);
    EXPECT_EQ(record_position, 1);
    EXPECT_EQ(record_count, 12);
    EXPECT_EQ(db_path, path_);
    EXPECT_TRUE(headless::shown_boxes().empty());
    // The file's user count is given back: the checker below opens it again.
}

// Codes with no matching box leave every style box unchecked and select the Other media button.
TEST_F(QueryScenario, AStyleOrMediaWithoutABoxShowsNoStyleAndOther) {
    std::vector<AlbumRecord> albums = numbered_albums(4);
    albums[0].style = 1;  // Rock, then codes that no box shows
    albums[1].style = 5;
    albums[1].record_media = 4;
    albums[2].style = 0;
    albums[2].record_media = 1;
    albums[3].style = 99;
    albums[3].record_media = 0;
    open_catalogue_of(albums, IX_ALBUM);
    const std::vector<AlbumRecord> order = in_index_order();
    std::vector<Action> actions{[&](HWND dialog) { expect_on_screen(dialog, order[0]); }};
    for (std::size_t k = 1; k < order.size(); ++k) {
        actions.push_back([&, k](HWND dialog) {
            headless::scroll(dialog, QUERY_SCROLL_BAR, SB_LINEDOWN);
            expect_on_screen(dialog, order[k]);  // no style box, "Other"
        });
    }
    run_query(actions);
}

TEST_F(QueryScenario, AnEmptyCatalogueShowsTheEmptyAlbumOnAOnePlaceScrollBar) {
    // An empty catalogue shows a blank album on a scroll bar of one place, and none of the moves
    // below changes that.
    open_catalogue_of({}, IX_ARTIST);
    run_query({
        [](HWND dialog) {
            expect_on_screen(dialog, AlbumRecord{});
            expect_scroll_bar(dialog, 1, 1);
        },
        scroll_to(SB_LINEDOWN),
        scroll_to(SB_LINEUP),
        scroll_to(SB_PAGEDOWN),
        scroll_to(SB_THUMBTRACK, 1),
        [](HWND dialog) {
            expect_on_screen(dialog, AlbumRecord{});
            expect_scroll_bar(dialog, 1, 1);
        },
    });
}

// Each click checks only its own box and records its code as pending. Pressing Other and then the
// two group boxes leaves the checks and the pending codes as they were.
TEST_F(QueryScenario, ClicksMarkTheirOwnBoxAndRecordAPendingChoice) {
    open_catalogue_of(numbered_albums(6), IX_ALBUM);
    run_query({
        press(STYLE_JAZZ),
        [](HWND dialog) {
            EXPECT_EQ(checked_style_box(dialog), STYLE_JAZZ);
            EXPECT_EQ(pending_style, 4);
            EXPECT_EQ(pending_style_set, 1);
        },
        press(MEDIA_R_R),
        [](HWND dialog) {
            EXPECT_EQ(checked_media_button(dialog), MEDIA_R_R);
            EXPECT_EQ(pending_media, 8);
            EXPECT_EQ(pending_media_set, 1);
        },
        press(OTHER_MEDIA_BUTTON),
        press(QUERY_STYLE_GROUP),  // the group boxes do nothing
        press(QUERY_MEDIA_GROUP),
        [](HWND dialog) {
            EXPECT_EQ(checked_media_button(dialog), MEDIA_R_R);
            EXPECT_EQ(pending_media, 8);
            EXPECT_EQ(checked_style_box(dialog), STYLE_JAZZ);
        },
    });
    // The choices outlive the dialog, for the next Add or Update.
    EXPECT_EQ(pending_style_set, 1);
    EXPECT_EQ(pending_media_set, 1);
}

}  // namespace
