// The query dialog's place in the catalogue is exact after every Add, Update,
// Delete and move: record_position is the place of current_album in the
// file's own index order, the boxes show it and the scroll bar's range and
// thumb follow the count and the place. Thumb moves and jumps go straight to
// their place instead of walking there.
#include <random>

#include "appstate/shell_state.h"
#include "query_fixture.h"
#include "tests/support/hooked_file_access.h"

namespace {

// The place of current_album in `stored` (the file's index order), 0 when absent.
int place_of_current(const std::vector<AlbumRecord>& stored) {
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (stored[k].seq_num == current_album.seq_num) return static_cast<int>(k) + 1;
    }
    return 0;
}

std::string numbered(const char* word, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d", word, number);
    return text;
}

// In a new catalogue the user adds two albums; the arrows, the shaft and the
// thumb then reach both, and the scroll bar's range is the count.
TEST_F(QueryScenario, AfterAddsInANewCatalogueTheScrollBarAnswers) {
    open_catalogue_of({}, INDEX_BY_TITLE);
    auto add = [](const char* title, const char* artist) {
        return [title, artist](HWND dialog) {
            headless::type_text(dialog, QUERY_TITLE, title);
            headless::type_text(dialog, QUERY_ARTIST, artist);
            headless::click(dialog, QUERY_ADD);
        };
    };
    auto expect_at = [](const char* title, int position) {
        return [title, position](HWND dialog) {
            SCOPED_TRACE(title);
            EXPECT_EQ(item_text(dialog, QUERY_TITLE), title);
            EXPECT_EQ(record_position, position);
            expect_scroll_bar(dialog, 2, position);
        };
    };
    run_query({
        add("Blue", "Joni Mitchell"),
        [](HWND dialog) { expect_scroll_bar(dialog, 1, 1); },
        add("Abbey Road", "Beatles"),  // lands before the album shown before it
        expect_at("Abbey Road", 1),
        scroll_to(SB_LINEDOWN),
        expect_at("Blue", 2),
        scroll_to(SB_LINEUP),
        expect_at("Abbey Road", 1),
        scroll_to(SB_PAGEDOWN),
        expect_at("Blue", 2),
        scroll_to(SB_PAGEUP),
        expect_at("Abbey Road", 1),
        scroll_to(SB_THUMBPOSITION, 2),
        expect_at("Blue", 2),
    });
}

class ExactPosition : public QueryScenario, public ::testing::WithParamInterface<std::int16_t> {};

// Random edits and moves from one catalogue of 11, checked against the file
// after each: Adds and Updates that move the album, Deletes at any place,
// line steps, jumps and thumb moves.
TEST_P(ExactPosition, HoldsAfterEveryEditAndMove) {
    open_catalogue_of(numbered_albums(11), GetParam());
    std::mt19937 random(20261216);
    auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    run_query({[&](HWND dialog) {
        for (int step = 0; step < 400; ++step) {
            const int what = pick(9);
            SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(what));
            switch (what) {
                case 0:  // Add: a new title and artist anywhere in either order
                case 1:  // Update: the album on screen moves to another place
                    headless::type_text(dialog, QUERY_TITLE, numbered("Title", pick(40)));
                    headless::type_text(dialog, QUERY_ARTIST, numbered("Artist", pick(40)));
                    headless::click(dialog, what == 0 ? QUERY_ADD : QUERY_UPDATE);
                    break;
                case 2:
                    if (record_count > 3) headless::click(dialog, QUERY_DELETE);
                    break;
                case 3:
                    headless::scroll(dialog, QUERY_SCROLL_BAR, SB_LINEUP);
                    break;
                case 4:
                case 5:
                    headless::scroll(dialog, QUERY_SCROLL_BAR, SB_LINEDOWN);
                    break;
                case 6:
                    headless::scroll(dialog, QUERY_SCROLL_BAR, pick(2) ? SB_PAGEUP : SB_PAGEDOWN);
                    break;
                default:
                    headless::scroll(dialog, QUERY_SCROLL_BAR,
                                     pick(2) ? SB_THUMBPOSITION : SB_THUMBTRACK,
                                     pick(record_count) + 1);
                    break;
            }
            const std::vector<AlbumRecord> stored = stored_albums();
            ASSERT_EQ(record_count, static_cast<int>(stored.size()));
            ASSERT_EQ(record_position, place_of_current(stored));
            ASSERT_EQ(item_text(dialog, QUERY_TITLE), title_of(current_album));
            ASSERT_EQ(item_text(dialog, QUERY_ARTIST), current_album.artist);
            expect_scroll_bar(dialog, record_count, record_position);
            ASSERT_FALSE(HasFailure());
        }
    }});
}

INSTANTIATE_TEST_SUITE_P(BothIndexes, ExactPosition,
                         ::testing::Values(INDEX_BY_TITLE, INDEX_BY_ARTIST), [](const auto& order) {
                             return order.param == INDEX_BY_TITLE ? "ByTitle" : "ByArtist";
                         });

// A thumb move or a jump across a large catalogue reads one path of the
// tree, not every album on the way.
TEST_F(QueryScenario, ThumbMovesAndJumpsReadOnePathNotEveryAlbum) {
    constexpr int ALBUMS = 3000;
    std::uint64_t read_calls = 0;  // system and mapped reads alike
    HookedFileAccess counting([&](FileCall call, std::size_t count) {
        if (call == FileCall::read) ++read_calls;
        return static_cast<long>(count);
    });
    file_access = &counting;
    open_catalogue_of(numbered_albums(ALBUMS), INDEX_BY_ARTIST);
    const std::vector<AlbumRecord> order = in_index_order();
    auto reads = [&] { return read_calls; };
    struct Jump {
        int code;
        int thumb;
        int position;
    };
    const Jump jumps[] = {{SB_THUMBTRACK, 2500, 2500},
                          {SB_THUMBPOSITION, 40, 40},
                          {SB_PAGEDOWN, 0, ALBUMS},
                          {SB_THUMBTRACK, 1500, 1500}};
    std::vector<Action> actions;
    for (const Jump& jump : jumps) {
        actions.push_back([&, jump](HWND dialog) {
            SCOPED_TRACE("to " + std::to_string(jump.position));
            const std::uint64_t before = reads();
            headless::scroll(dialog, QUERY_SCROLL_BAR, jump.code, jump.thumb);
            EXPECT_LT(reads() - before, 200u) << "a walk would read about 1000 albums or more";
            EXPECT_EQ(record_position, jump.position);
            expect_on_screen(dialog, order[static_cast<std::size_t>(jump.position - 1)]);
        });
    }
    run_query(actions);
    // The catalogue holds the counting access: closed while it lives.
    rel_close(db_relation);
    db_relation = nullptr;
    file_access = &system_file_access();
}

}  // namespace
