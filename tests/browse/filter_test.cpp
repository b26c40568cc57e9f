// The find dialog and the record filter: every criterion, substring matching
// that respects letter case, the list names and their codes, Cancel, and how
// the query dialog browses while the filter is in force.
#include <set>

#include "browse/record_filter.h"
#include "query_fixture.h"

namespace {

// Starts from a zero-initialised record so that fields not passed stay zero; the four numbers are
// narrowed to the int16_t fields the record stores.
AlbumRecord album(const char* title, const char* artist, const char* ref, const char* label,
                  const char* comments, int date, int tracks, int media, int style) {
    AlbumRecord a{};
    put_text(a.album_title, title);
    put_text(a.artist, artist);
    put_text(a.record_ref, ref);
    put_text(a.label, label);
    put_text(a.comments, comments);
    a.release_date = static_cast<std::int16_t>(date);
    a.num_tracks = static_cast<std::int16_t>(tracks);
    a.record_media = static_cast<std::int16_t>(media);
    a.style = static_cast<std::int16_t>(style);
    return a;
}

// Thirty numbered albums (dates 1960..1989, 8..14 tracks, labels "Label n")
// and five whose texts differ in letter case and position.
std::vector<AlbumRecord> search_catalogue() {
    std::vector<AlbumRecord> albums = numbered_albums(30);
    // The five extra albums share texts that differ only in letter case or in where the word sits,
    // so each search case can show that matching is by substring and respects case.
    albums.push_back(album("Moonlight Sonata", "Ludwig Quartet", "DG-1001", "Deutsche",
                           "Recorded live in Vienna", 1955, 3, 3, 8));
    albums.push_back(album("Sonata in Blue", "Blue Trio", "BN-77", "Blue Note",
                           "Late night session", 1950, 6, 5, 4));
    albums.push_back(album("The Sonata Years", "ludwig quartet", "DG-1002", "Deutsche", "live",
                           1955, 20, 8, 15));
    albums.push_back(
        album("SONATA Live", "Blue Trio", "bn-78", "blue note", "Recorded Live", 1952, 6, 0, 5));
    albums.push_back(album("sonatas", "Various", "X-1", "Misc", "", 1953, 2, 1, 0));
    return albums;
}

void type(HWND dialog, int id, const char* text) {
    headless::type_text(dialog, id, text);
}

// One search: how to fill the find dialog, and the exact set of titles that must pass afterwards.
struct SearchCase {
    const char* what;
    std::function<void(HWND)> fill;
    std::set<std::string> passing;  // titles; empty: the filter is off and all pass
};

const std::vector<SearchCase>& search_cases() {
    // Built once, on the first call, as a function-local static, and reused by every later call.
    static const std::vector<SearchCase> cases = {
        {"title at start, middle and end, never in other letter case",
         [](HWND f) { type(f, FIND_TITLE, "Sonata"); },
         {"Moonlight Sonata", "Sonata in Blue", "The Sonata Years"}},
        {"artist", [](HWND f) { type(f, FIND_ARTIST, "Ludwig"); }, {"Moonlight Sonata"}},
        {"label", [](HWND f) { type(f, FIND_LABEL, "Blue Note"); }, {"Sonata in Blue"}},
        {"date",
         [](HWND f) { type(f, FIND_DATE, "1955"); },
         {"Moonlight Sonata", "The Sonata Years"}},
        {"reference",
         [](HWND f) { type(f, FIND_REFERENCE, "DG-10"); },
         {"Moonlight Sonata", "The Sonata Years"}},
        {"tracks", [](HWND f) { type(f, FIND_TRACKS, "6"); }, {"Sonata in Blue", "SONATA Live"}},
        {"comments",
         [](HWND f) { type(f, FIND_COMMENTS, "live"); },
         {"Moonlight Sonata", "The Sonata Years"}},
        {"Spoken Word is the Word box's style 15",
         [](HWND f) { headless::select_list_item(f, FIND_STYLE_LIST, "Spoken Word"); },
         {"Title 11", "Title 23", "The Sonata Years"}},
        {"Other - Non Defined is media code 5 only",
         [](HWND f) { headless::select_list_item(f, FIND_MEDIA_LIST, "Other - Non Defined"); },
         {"Title 05", "Title 12", "Title 19", "Title 26", "Sonata in Blue"}},
        {"Reel-to-Reel Tape is media code 8",
         [](HWND f) { headless::select_list_item(f, FIND_MEDIA_LIST, "Reel-to-Reel Tape"); },
         {"Title 04", "Title 11", "Title 18", "Title 25", "The Sonata Years"}},
        {"two criteria must both be met",
         [](HWND f) {
             // Sonata alone passes three titles and 6 tracks alone passes two; only Sonata in Blue
             // is in both sets, so criteria combine as AND.
             type(f, FIND_TITLE, "Sonata");
             type(f, FIND_TRACKS, "6");
         },
         {"Sonata in Blue"}},
        {"all nine criteria",
         [](HWND f) {
             // The Sonata Years also meets the label and date criteria, but its lower-case artist,
             // reference DG-1002 and 20 tracks fail, so only Moonlight Sonata passes.
             type(f, FIND_TITLE, "Moonlight");
             type(f, FIND_ARTIST, "Ludwig");
             type(f, FIND_LABEL, "Deutsche");
             type(f, FIND_DATE, "1955");
             type(f, FIND_REFERENCE, "DG-1001");
             type(f, FIND_TRACKS, "3");
             type(f, FIND_COMMENTS, "Vienna");
             // Moonlight Sonata stores style 8 and media 3, so these two list names must map to
             // those codes for it to pass.
             headless::select_list_item(f, FIND_STYLE_LIST, "Classical");
             headless::select_list_item(f, FIND_MEDIA_LIST, "Long Play Album - LP");
         },
         {"Moonlight Sonata"}},
        {"no criterion at all turns the filter off", [](HWND) {}, {}},
        {"a date box without a number gives no criterion",
         [](HWND f) { type(f, FIND_DATE, "soon"); },
         {}},
    };
    return cases;
}

// Each case starts from a stale filter that the Find must replace whole; the checks then read the
// filter back through album_passes_filter on every stored album rather than relying on the screen.
TEST_F(QueryScenario, EveryFindCriterionSelectsTheAlbumsThatMeetIt) {
    open_catalogue_of(search_catalogue(), INDEX_BY_TITLE);
    const std::vector<AlbumRecord> stored = stored_albums();
    for (const SearchCase& search : search_cases()) {
        SCOPED_TRACE(search.what);
        // A filter from before, which every Find replaces whole.
        find_criteria = AlbumRecord{};
        // Artist nobody matches no album, so if a Find kept this filter, the no-criterion cases
        // would see no album pass instead of all of them.
        put_text(find_criteria.artist, "nobody");
        filter_active = 1;
        run_query({press(QUERY_FIND), search_with(search.fill), [&](HWND dialog) {
                       // The dialog starts again from the first album that passes.
                       std::string first;
                       for (const AlbumRecord& a : stored) {
                           // With no expected set every album passes; since stored_albums is in
                           // index order, this picks the first passing album in title order.
                           if (search.passing.empty() || search.passing.contains(title_of(a))) {
                               first = title_of(a);
                               break;
                           }
                       }
                       EXPECT_EQ(item_text(dialog, QUERY_TITLE), first);
                   }});
        // The flag follows the case: 0 when the Find gave no criterion, 1 otherwise.
        EXPECT_EQ(filter_active, search.passing.empty() ? 0 : 1);
        std::set<std::string> passing;
        for (const AlbumRecord& a : stored) {
            if (album_passes_filter(a) == 1) passing.insert(title_of(a));
        }
        if (search.passing.empty()) {
            // Filter off: all 35 albums pass, which also shows the stale artist filter is gone.
            EXPECT_EQ(passing.size(), stored.size());
        } else {
            EXPECT_EQ(passing, search.passing);
        }
    }
}

// A criterion is preset so the find dialog opens while a filter is in force; its boxes still start
// empty, and each list shows its Any entry first, then names in alphabetical order, with Any
// selected.
TEST_F(QueryScenario, TheFindDialogStartsEmptyWithSortedListsOnAny) {
    open_catalogue_of(search_catalogue(), INDEX_BY_TITLE);
    put_text(find_criteria.album_title, "Sonata");
    filter_active = 1;
    run_query(
        {press(QUERY_FIND), [](HWND find) {
             EXPECT_EQ(window_text(find), "Search DataBase For Match");
             for (int id : {FIND_TITLE, FIND_ARTIST, FIND_LABEL, FIND_DATE, FIND_REFERENCE,
                            FIND_TRACKS, FIND_COMMENTS}) {
                 EXPECT_EQ(item_text(find, id), "") << id;
             }
             const std::vector<std::string> styles = {
                 "Any Style",     "Children's",   "Classical",  "Comedy", "Country (& Western)",
                 "Folk",          "Jazz - Blues", "Pop",        "R & B",  "Rap - Funk",
                 "Rock (& Roll)", "Show Tunes",   "Spoken Word"};
             const std::vector<std::string> media = {
                 "Any Media",          "Cassette Tape",        "Compact Disc - CD",
                 "Extended Play - EP", "Long Play Album - LP", "Other - Non Defined",
                 "Reel-to-Reel Tape"};
             std::vector<std::string> shown_styles, shown_media;
             for (int i = 0; i < list_count(find, FIND_STYLE_LIST); ++i)
                 shown_styles.push_back(list_item(find, FIND_STYLE_LIST, i));
             for (int i = 0; i < list_count(find, FIND_MEDIA_LIST); ++i)
                 shown_media.push_back(list_item(find, FIND_MEDIA_LIST, i));
             EXPECT_EQ(shown_styles, styles);
             EXPECT_EQ(shown_media, media);
             // list_selection gives the index of the chosen entry, which is looked up back into
             // its text.
             EXPECT_EQ(list_item(find, FIND_STYLE_LIST, list_selection(find, FIND_STYLE_LIST)),
                       "Any Style");
             EXPECT_EQ(list_item(find, FIND_MEDIA_LIST, list_selection(find, FIND_MEDIA_LIST)),
                       "Any Media");
             // Cancel closes the find dialog without searching.
             headless::click(find, FIND_CANCEL);
         }});
}

// The first Find sets title Sonata and Jazz - Blues, which shows Sonata in Blue; the later dialogs
// are ended by Cancel or the close box and must leave that filter and its list names unchanged.
TEST_F(QueryScenario, CancelEnterEscapeAndTheCloseBoxKeepTheCriteria) {
    open_catalogue_of(search_catalogue(), INDEX_BY_TITLE);
    run_query({
        press(QUERY_FIND),
        search_with([](HWND f) {
            type(f, FIND_TITLE, "Sonata");
            headless::select_list_item(f, FIND_STYLE_LIST, "Jazz - Blues");
        }),
        [](HWND dialog) { EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Sonata in Blue"); },
        press(QUERY_FIND),
        [](HWND find) {
            type(find, FIND_ARTIST, "Ludwig");
            headless::select_list_item(find, FIND_MEDIA_LIST, "Cassette Tape");
            // Enter and Escape are both pressed, yet the next step still gets the find dialog, so
            // neither key ended it.
            headless::press_key(find, VK_RETURN);
            headless::press_key(find, VK_ESCAPE);
        },
        [](HWND find) {
            EXPECT_EQ(window_text(find), "Search DataBase For Match") << "Enter or Escape ended it";
            headless::click(find, FIND_CANCEL);
        },
        press(QUERY_FIND),
        [](HWND find) { headless::close_window(find); },
        [](HWND dialog) { EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Sonata in Blue"); },
    });
    EXPECT_EQ(filter_active, 1);
    EXPECT_STREQ(find_criteria.album_title, "Sonata");
    // Ludwig and Cassette Tape from the cancelled dialog were never stored: the artist stays empty
    // and media stays 0, the Any Media code, while Jazz - Blues remains style 4.
    EXPECT_STREQ(find_criteria.artist, "");
    EXPECT_EQ(find_criteria.style, 4);
    EXPECT_EQ(find_criteria.record_media, 0);
    EXPECT_EQ(find_style_name, "Jazz - Blues");
    EXPECT_EQ(find_media_name, "Any Media");
}

// Title 04 is the fifth of ten, so the filter passes exactly one album, at position 5.
TEST_F(QueryScenario, OnlyTheFifthOfTenPasses) {
    open_catalogue_of(numbered_albums(10), INDEX_BY_TITLE);
    const std::vector<AlbumRecord> order = in_index_order();
    run_query({press(QUERY_FIND), search_with([](HWND f) { type(f, FIND_TITLE, "Title 04"); })});
    // The filter outlives the dialog; opening it again finds the fifth album.
    run_query({
        [&](HWND dialog) {
            EXPECT_EQ(record_position, 5);
            expect_on_screen(dialog, order[4]);
            expect_scroll_bar(dialog, 10, 5);
        },
        scroll_to(SB_LINEDOWN),
        [&](HWND dialog) {
            // Line down finds no later album that passes, so the engine ends on the last record at
            // position 10, while the screen and the thumb stay on the fifth album.
            EXPECT_EQ(record_position, 10);
            EXPECT_EQ(current_album.seq_num, order[9].seq_num);
            expect_on_screen(dialog, order[4]);
            expect_scroll_bar(dialog, 10, 5);
        },
        scroll_to(SB_LINEUP),
        [&](HWND dialog) {
            // Line up from the last record reaches the passing fifth album again, at position 5.
            EXPECT_EQ(record_position, 5);
            EXPECT_EQ(current_album.seq_num, order[4].seq_num);
            expect_on_screen(dialog, order[4]);
        },
        scroll_to(SB_LINEUP),
        [&](HWND dialog) {
            // A second line up finds nothing earlier that passes and ends on the first record at
            // position 1, with the fifth still on screen.
            EXPECT_EQ(record_position, 1);
            EXPECT_EQ(current_album.seq_num, order[0].seq_num);
            expect_on_screen(dialog, order[4]);
        },
    });
}

TEST_F(QueryScenario, PageDownShowsTheNearestEarlierAlbumWhenTheLastFails) {
    open_catalogue_of(numbered_albums(30), INDEX_BY_TITLE);
    const std::vector<AlbumRecord> order = in_index_order();
    run_query({
        press(QUERY_FIND),
        search_with([](HWND f) { type(f, FIND_LABEL, "Label 1"); }),  // albums 1, 4, ... 28
        [&](HWND dialog) {
            // The first album that passes is order[1], at position 2.
            EXPECT_EQ(record_position, 2);
            expect_on_screen(dialog, order[1]);
        },
        scroll_to(SB_PAGEDOWN),
        [&](HWND dialog) {
            // Page down aims at the last album, order[29], which fails; the nearest earlier album
            // that passes is order[28], so the position is 29.
            EXPECT_EQ(record_position, 29);
            expect_on_screen(dialog, order[28]);
            expect_scroll_bar(dialog, 30, 29);
        },
        scroll_to(SB_PAGEUP),
        [&](HWND dialog) {
            // Page up returns to the first passing album, order[1], at position 2.
            EXPECT_EQ(record_position, 2);
            expect_on_screen(dialog, order[1]);
        },
    });
}

TEST_F(QueryScenario, TheThumbOnAFailingAlbumMovesButLeavesTheScreen) {
    open_catalogue_of(numbered_albums(30), INDEX_BY_TITLE);
    const std::vector<AlbumRecord> order = in_index_order();
    run_query({
        press(QUERY_FIND),
        search_with([](HWND f) { type(f, FIND_LABEL, "Label 1"); }),
        scroll_to(SB_THUMBPOSITION, 11),  // album 10 passes
        [&](HWND dialog) { expect_on_screen(dialog, order[10]); },
        scroll_to(SB_THUMBPOSITION, 13),  // album 12 fails
        [&](HWND dialog) {
            // Thumb 13 lands on album 12, which fails: the engine's position and current record
            // move there, but the screen keeps album 10 and the thumb goes back to its place, 11.
            EXPECT_EQ(record_position, 13);
            EXPECT_EQ(current_album.seq_num, order[12].seq_num);
            expect_on_screen(dialog, order[10]);
            expect_scroll_bar(dialog, 30, 11);
        },
    });
}

// A Find that nothing matches says so and empties the boxes, so that no album
// stays on screen as if it matched and Update and Delete act on nothing; in an
// empty catalogue too. A later Find that matches shows albums again.
TEST_F(QueryScenario, AFindThatMatchesNothingSaysSoAndShowsNoAlbum) {
    // The same steps run on ten albums and on none, each round with its own boxes and its own
    // catalogue.
    for (int albums : {10, 0}) {
        SCOPED_TRACE(std::to_string(albums) + " albums");
        headless::clear_shown_boxes();
        open_catalogue_of(numbered_albums(albums), INDEX_BY_TITLE);
        const std::vector<AlbumRecord> order = in_index_order();
        run_query({
            scroll_to(SB_THUMBPOSITION, 3),
            press(QUERY_FIND),
            search_with([](HWND f) { type(f, FIND_ARTIST, "Nobody at all"); }),
            [&](HWND dialog) {
                // Exactly one box: the no-match notice is the only message the failed Find shows.
                ASSERT_EQ(headless::shown_boxes().size(), 1u);
                EXPECT_EQ(last_box().text, "No album matches the search.");
                EXPECT_EQ(last_box().caption, "Find");
                EXPECT_EQ(last_box().style, static_cast<unsigned>(MB_ICONINFORMATION));
                expect_on_screen(dialog, AlbumRecord{});
                headless::click(dialog, QUERY_DELETE);  // asks, then finds nothing to delete
                headless::type_text(dialog, QUERY_TITLE, "Typed in");
                // With no album current, Update refuses the typed title, as it does in an empty
                // catalogue.
                headless::click(dialog, QUERY_UPDATE);
                EXPECT_EQ(last_box().text, "Current record required for operation");
            },
            press(QUERY_FIND),
            search_with([](HWND f) { type(f, FIND_TITLE, "Title 0"); }),
            [&](HWND dialog) {
                // order is empty for the empty catalogue, so order[0] must not be read; that round
                // stops here.
                if (albums == 0) return;
                expect_on_screen(dialog, order[0]);
                EXPECT_EQ(record_position, 1);
            },
        });
        // Neither the Delete nor the Update in the no-match step changed the number of stored
        // albums.
        EXPECT_EQ(stored_albums().size(), static_cast<std::size_t>(albums));
        // Closes this round's catalogue and clears the handle before the next round opens another.
        rel_close(db_relation);
        db_relation = nullptr;
    }
}

}  // namespace
