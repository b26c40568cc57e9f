// Add, Update and Delete in the query dialog: what is stored, what the user is
// told, and how the count, the position and the screen follow.
#include "query_fixture.h"

namespace {

// Returns the first stored record whose title matches, or nullptr when none does; the pointer
// points into `stored`, so it can only be used while that vector lives.
const AlbumRecord* find_stored(const std::vector<AlbumRecord>& stored, std::string_view title) {
    for (const AlbumRecord& album : stored) {
        if (title_of(album) == title) return &album;
    }
    return nullptr;
}

// Checks the three parts of the last message box: its text, its caption and its MB_ style flags,
// each compared for exact equality.
void expect_box(const headless::ShownBox& box, const std::string& text, const char* caption,
                unsigned style) {
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.style, style);
}

// Two line-downs from the first album put Title 02 on screen at position 3; the typed title sorts
// right after it in the title index, so the added album lands at position 4 of 31.
TEST_F(QueryScenario, AddStoresTheBoxesWithTheClickedStyleAndMedia) {
    open_catalogue_of(numbered_albums(30), IX_ALBUM);
    run_query({
        scroll_to(SB_LINEDOWN),
        scroll_to(SB_LINEDOWN),
        [](HWND dialog) {
            // Only the title, artist and track boxes are retyped; every other box keeps what Title
            // 02 showed, and the stored-record checks below rely on that.
            headless::type_text(dialog, QUERY_TITLE, "Title 02b");
            headless::type_text(dialog, QUERY_ARTIST, "New Artist");
            headless::type_text(dialog, QUERY_TRACKS, "11");
            headless::click(dialog, STYLE_FOLK);
            headless::click(dialog, MEDIA_CD);
            // After Add the test expects both pending flags back at 0, so the clicks are used up
            // by this Add.
            headless::click(dialog, QUERY_ADD);
            expect_box(last_box(), "Record Added!", "Add", MB_ICONINFORMATION);
            EXPECT_EQ(record_count, 31);
            EXPECT_EQ(record_position, 4) << "the new album's place, after Title 02";
            EXPECT_EQ(pending_style_set, 0);
            EXPECT_EQ(pending_media_set, 0);
            EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Title 02b") << "the screen keeps the typing";
            expect_scroll_bar(dialog, 31, 4);  // the range and the thumb follow at once
        },
        // The new album is the engine's current record: the next step goes on from it.
        scroll_to(SB_LINEDOWN),
        [](HWND dialog) {
            // Title 03 was at position 4 before the Add; one line down from the new album at 4
            // reaches it at 5, which shows the engine's current record became the new album.
            EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Title 03");
            expect_scroll_bar(dialog, 31, 5);
        },
    });
    // stored_albums reads back what the catalogue holds once run_query has returned, so these
    // checks see the stored records, not the screen.
    const std::vector<AlbumRecord> stored = stored_albums();
    ASSERT_EQ(stored.size(), 31u);
    const AlbumRecord* added = find_stored(stored, "Title 02b");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->seq_num, 31) << "the catalogue's next serial, not the album's on screen";
    EXPECT_STREQ(added->artist, "New Artist");
    EXPECT_STREQ(added->comments, "Comment on album 2");  // what the screen still showed
    EXPECT_EQ(added->num_tracks, 11);
    // The test expects the Folk click to be stored as style 7 and the CD click as media 6, values
    // that come from the clicked buttons.
    EXPECT_EQ(added->style, 7);
    EXPECT_EQ(added->record_media, 6);
}

// Three albums in artist order; each Add here has one key field empty and is still accepted, and
// the second Add repeats the first exactly, so the count goes 3, 4, 5, 6.
TEST_F(QueryScenario, AddNeedsOnlyOneKeyFieldAndAllowsTheSameKeysTwice) {
    open_catalogue_of(numbered_albums(3), IX_ARTIST);
    run_query({[](HWND dialog) {
        headless::type_text(dialog, QUERY_TITLE, "");
        headless::type_text(dialog, QUERY_ARTIST, "Only Artist");
        // Two clicks with unchanged boxes store two records with identical keys; the second is not
        // refused as a duplicate.
        headless::click(dialog, QUERY_ADD);
        headless::click(dialog, QUERY_ADD);
        headless::type_text(dialog, QUERY_TITLE, "Only Title");
        headless::type_text(dialog, QUERY_ARTIST, "");
        headless::click(dialog, QUERY_ADD);
        EXPECT_EQ(record_count, 6);
    }});
    // Matches are counted over every stored record, because find_stored would stop at the first of
    // the two duplicates.
    int only_artist = 0, only_title = 0;
    for (const AlbumRecord& album : stored_albums()) {
        only_artist += std::string_view(album.artist) == "Only Artist" ? 1 : 0;
        only_title += std::string_view(album.album_title) == "Only Title" ? 1 : 0;
    }
    EXPECT_EQ(only_artist, 2);
    EXPECT_EQ(only_title, 1);
}

// The Jazz click is made while Title 01 is shown; the move to Title 02 shows that album's own
// style, yet Update stores Jazz (style 4), so the pending click outlives the move.
TEST_F(QueryScenario, UpdateRewritesTheAlbumOnScreenWithAStyleClickedBeforeTheMove) {
    open_catalogue_of(numbered_albums(30), IX_ALBUM);
    const std::vector<AlbumRecord> before = in_index_order();
    run_query({
        scroll_to(SB_LINEDOWN),
        press(STYLE_JAZZ),
        scroll_to(SB_LINEDOWN),
        [&](HWND dialog) {
            expect_on_screen(dialog, before[2]);  // its own style, not Jazz
            headless::type_text(dialog, QUERY_COMMENTS, "Remastered");
            headless::click(dialog, QUERY_UPDATE);
            expect_box(last_box(), "Record Updated!", "Update", MB_ICONINFORMATION);
            EXPECT_EQ(record_count, 30);
            EXPECT_EQ(record_position, 3);
            // Update clears the pending style flag once it has applied it, as Add does.
            EXPECT_EQ(pending_style_set, 0);
        },
    });
    const std::vector<AlbumRecord> stored = stored_albums();
    ASSERT_EQ(stored.size(), 30u);
    // Each record keeps its seq_num and all but index 2 are byte-for-byte unchanged, so Update
    // rewrote one record in place without moving any other.
    for (std::size_t k = 0; k < stored.size(); ++k) {
        SCOPED_TRACE(title_of(stored[k]));
        EXPECT_EQ(stored[k].seq_num, before[k].seq_num);
        if (k != 2) {
            EXPECT_EQ(std::memcmp(&stored[k], &before[k], sizeof(AlbumRecord)), 0);
        }
    }
    EXPECT_EQ(stored[2].style, 4);
    EXPECT_STREQ(stored[2].comments, "Remastered");
    // The media was never clicked, so the updated record keeps its own media.
    EXPECT_EQ(stored[2].record_media, before[2].record_media);
}

// Both Updates act on the first album; the first clears the pending style flag, so the second must
// keep the stored Jazz style rather than the style read when the album was first shown.
TEST_F(QueryScenario, ASecondUpdateKeepsWhatTheFirstStored) {
    open_catalogue_of(numbered_albums(5), IX_ALBUM);
    run_query({[](HWND dialog) {
        headless::click(dialog, STYLE_JAZZ);
        headless::type_text(dialog, QUERY_TITLE, "Title 00 (remastered)");
        headless::click(dialog, QUERY_UPDATE);
        headless::type_text(dialog, QUERY_COMMENTS, "Second pressing");
        headless::click(dialog, QUERY_UPDATE);
        // The answer is queued before the click because the confirmation box appears during the
        // click; Cancel keeps the album, and the box text shows the record on screen carries the
        // new title.
        headless::answer_next_box(IDCANCEL);
        headless::click(dialog, QUERY_DELETE);
        EXPECT_EQ(last_box().text, "Delete Record Title - Title 00 (remastered)?");
    }});
    const std::vector<AlbumRecord> stored = stored_albums();
    const AlbumRecord* updated = find_stored(stored, "Title 00 (remastered)");
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->style, 4) << "the clicked style, not the one read before the first Update";
    EXPECT_STREQ(updated->comments, "Second pressing");
}

// One row per command that refuses a record with both key fields empty: a name for the trace, the
// button to click, and the exact message and caption expected.
struct Refusal {
    const char* what;
    int command;
    const char* text;
    const char* caption;
};

const Refusal REFUSALS[] = {
    {"Add", QUERY_ADD, "Index fields - artist and title - must have values\nrecord not added!",
     "Add"},
    {"Update", QUERY_UPDATE,
     "Index fields - artist and title - must have values\nrecord not updated!", "Update"},
};

// Both rounds run on the same open catalogue and compare against one snapshot taken before the
// loop, so the first refusal must leave nothing behind for the second round to see.
TEST_F(QueryScenario, BothKeyFieldsEmptyAreRefusedAndUseUpThePendingStyle) {
    open_catalogue_of(numbered_albums(30), IX_ARTIST);
    const std::vector<AlbumRecord> before = stored_albums();
    for (const Refusal& refusal : REFUSALS) {
        SCOPED_TRACE(refusal.what);
        // Cleared each round so the size check below counts only this round's box.
        headless::clear_shown_boxes();
        run_query({[&](HWND dialog) {
            headless::click(dialog, STYLE_FOLK);
            headless::type_text(dialog, QUERY_TITLE, "");
            headless::type_text(dialog, QUERY_ARTIST, "");
            headless::click(dialog, refusal.command);
            ASSERT_EQ(headless::shown_boxes().size(), 1u);
            expect_box(last_box(), refusal.text, refusal.caption, MB_ICONHAND);
            // Even a refused command uses up the pending Folk click: the flag is 0 although
            // nothing was written.
            EXPECT_EQ(pending_style_set, 0);
            EXPECT_EQ(record_count, 30);
        }});
        const std::vector<AlbumRecord> after = stored_albums();
        ASSERT_EQ(after.size(), before.size());
        // Comparing the raw bytes of every record catches any change, including changes to fields
        // the dialog does not show.
        EXPECT_EQ(std::memcmp(after.data(), before.data(), after.size() * sizeof(AlbumRecord)), 0);
    }
}

// Where the engine's current record stands in the file's own index order.
int true_position(const std::vector<AlbumRecord>& stored) {
    // Matches on seq_num, so it relies on seq_num being unique; returns the 1-based index, e.g. 3
    // for stored[2], or 0 when the current record is not stored.
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (stored[k].seq_num == current_album.seq_num) return static_cast<int>(k) + 1;
    }
    return 0;
}

TEST_F(QueryScenario, DeleteAsksRemovesAndKeepsThePositionTrue) {
    open_catalogue_of(numbered_albums(30), IX_ARTIST);
    // Thumb positions to delete at, the ends among them; the engine makes the
    // album before or the one after current, and both must keep the position true.
    const int places[] = {15, 1, 28, 7, 7, 20, 2, 12, 18, 1, 5, 9};
    // The count drops by one per delete from 30, so place 28 comes when 28 albums remain and
    // deletes the last one, where only the earlier neighbour exists; place 1 deletes the first.
    int before_chosen = 0, after_chosen = 0;
    std::vector<Action> actions;
    for (int place : places) {
        // place is captured by value because the loop variable is gone before run_query runs the
        // actions; the counters are captured by reference and live until run_query returns in this
        // scope.
        actions.push_back([&, place](HWND dialog) {
            SCOPED_TRACE("delete at " + std::to_string(place));
            headless::scroll(dialog, QUERY_SCROLL_BAR, SB_THUMBPOSITION, place);
            const std::vector<AlbumRecord> order = stored_albums();
            // stored_albums lists records in index order, so thumb position p names order[p - 1];
            // with place 15 that is order[14].
            const AlbumRecord doomed = order[static_cast<std::size_t>(place - 1)];
            const int count = record_count;
            // No answer is queued here, and the count check below shows the record is still
            // removed.
            headless::click(dialog, QUERY_DELETE);
            expect_box(last_box(), "Delete Record Title - " + title_of(doomed) + "?",
                       "Delete Request", MB_OKCANCEL | MB_ICONQUESTION);
            EXPECT_EQ(record_count, count - 1);
            const std::vector<AlbumRecord> stored = stored_albums();
            ASSERT_EQ(stored.size(), static_cast<std::size_t>(count - 1));
            EXPECT_EQ(find_stored(stored, title_of(doomed)), nullptr);
            // If the engine makes the following album current, it has moved up into the deleted
            // one's place and the position stays `place`; if it makes the previous one current,
            // the position is place - 1, e.g. 15 or 14 after deleting at 15.
            EXPECT_EQ(record_position, true_position(stored));
            expect_on_screen(dialog, current_album);
            // The scroll range shrinks with the count and the thumb follows the new position.
            expect_scroll_bar(dialog, count - 1, record_position);
            (record_position == place ? after_chosen : before_chosen) += 1;
        });
    }
    // All twelve deletes run in one dialog session, in order, each on the catalogue the previous
    // one left.
    run_query(actions);
    // Both choices of the engine were met, so both ways were checked.
    EXPECT_GT(before_chosen, 0);
    EXPECT_GT(after_chosen, 0);
}

// Thumb 4 of 10 shows order[3], Title 03; Cancel leaves the count, the position and the screen as
// they were.
TEST_F(QueryScenario, DeleteDeclinedWithCancelDeletesNothing) {
    open_catalogue_of(numbered_albums(10), IX_ALBUM);
    const std::vector<AlbumRecord> order = in_index_order();
    run_query({
        scroll_to(SB_THUMBPOSITION, 4),
        [&](HWND dialog) {
            headless::answer_next_box(IDCANCEL);
            headless::click(dialog, QUERY_DELETE);
            EXPECT_EQ(last_box().text, "Delete Record Title - Title 03?");
            EXPECT_EQ(record_count, 10);
            EXPECT_EQ(record_position, 4);
            expect_on_screen(dialog, order[3]);
        },
    });
    EXPECT_EQ(stored_albums().size(), 10u);
}

// Under the Label 1 filter, thumb 13 stops on the failing Title 12 while the screen keeps Title
// 10; Update acts on Title 10 and the position goes back to 11, the shown album's place.
TEST_F(QueryScenario, UpdateAndDeleteActOnTheAlbumOnScreenNotOnAHiddenOne) {
    open_catalogue_of(numbered_albums(30), IX_ALBUM);
    const std::vector<AlbumRecord> order = in_index_order();
    run_query({
        press(QUERY_FIND),
        search_with([](HWND f) { headless::type_text(f, FIND_LABEL, "Label 1"); }),
        scroll_to(SB_THUMBPOSITION, 11),  // "Title 10" passes
        scroll_to(SB_THUMBPOSITION, 13),  // "Title 12" fails: the screen keeps "Title 10"
        [&](HWND dialog) {
            headless::type_text(dialog, QUERY_COMMENTS, "Seen and changed");
            headless::click(dialog, QUERY_UPDATE);
            EXPECT_EQ(last_box().text, "Record Updated!");
            EXPECT_EQ(record_position, 11);
        },
        scroll_to(SB_THUMBPOSITION, 16),  // "Title 15" fails as well
        [&](HWND dialog) {
            // Thumb 16 again lands on a failing album, yet Delete names and removes Title 10, the
            // one shown, and the count drops from 30 to 29.
            headless::click(dialog, QUERY_DELETE);
            EXPECT_EQ(last_box().text, "Delete Record Title - Title 10?");
            EXPECT_EQ(record_count, 29);
            // Whichever neighbour the engine chose, the screen shows one that passes.
            EXPECT_NE(item_text(dialog, QUERY_TITLE), "Title 10");
            // The test expects the new current album's label to read exactly Label 1.
            EXPECT_EQ(std::string_view(current_album.label), "Label 1");
            expect_on_screen(dialog, current_album);
        },
    });
    const std::vector<AlbumRecord> stored = stored_albums();
    EXPECT_EQ(find_stored(stored, "Title 10"), nullptr) << "the album on screen is deleted";
    const AlbumRecord* hidden = find_stored(stored, "Title 12");
    ASSERT_NE(hidden, nullptr);
    // order[12] is Title 12 as read before any change; it is found by title, so the delete that
    // shifted the indexes does not matter.
    EXPECT_EQ(std::memcmp(hidden, &order[12], sizeof(AlbumRecord)), 0) << "hidden one untouched";
    const AlbumRecord* other_hidden = find_stored(stored, "Title 15");
    ASSERT_NE(other_hidden, nullptr);
}

TEST_F(QueryScenario, DeletingTheLastAlbumLeavesAnEmptyScreenAndSteppingSafe) {
    std::vector<AlbumRecord> albums = numbered_albums(1);  // label "Label 0"
    open_catalogue_of(albums, IX_ALBUM);
    run_query({
        press(QUERY_FIND),
        search_with([](HWND f) { headless::type_text(f, FIND_LABEL, "Label 0"); }),
        press(QUERY_DELETE),
        [](HWND dialog) {
            // With the only album deleted, the count and position are both 0 and the screen is
            // blank, while the scroll bar still shows range 1 and thumb 1.
            EXPECT_EQ(record_count, 0);
            EXPECT_EQ(record_position, 0);
            expect_on_screen(dialog, AlbumRecord{});
            expect_scroll_bar(dialog, 1, 1);
            // An album that fails the filter, then steps either way.
            headless::type_text(dialog, QUERY_TITLE, "Newcomer");
            // The new album's label fails the Label 0 filter, yet Add stores it and the count
            // becomes 1.
            headless::type_text(dialog, QUERY_LABEL, "Elsewhere");
            headless::click(dialog, QUERY_ADD);
            EXPECT_EQ(record_count, 1);
        },
        scroll_to(SB_LINEUP),
        scroll_to(SB_LINEDOWN),
        [](HWND dialog) {
            // Stepping up and then down over one stored album that fails the filter leaves
            // position 1 with Newcomer current, and the label box still reads Elsewhere.
            EXPECT_EQ(record_position, 1);
            EXPECT_STREQ(current_album.album_title, "Newcomer");
            EXPECT_EQ(item_text(dialog, QUERY_LABEL), "Elsewhere");
        },
    });
}

// In an empty catalogue Update is refused for want of a current record, and Delete still asks,
// with an empty title in its question, but removes nothing.
TEST_F(QueryScenario, UpdateAndDeleteOnAnEmptyCatalogueChangeNothing) {
    open_catalogue_of({}, IX_ARTIST);
    run_query({[](HWND dialog) {
        headless::type_text(dialog, QUERY_TITLE, "Ghost");
        headless::click(dialog, QUERY_UPDATE);
        expect_box(last_box(), "Current record required for operation", "Update",
                   MB_ICONEXCLAMATION);
        headless::click(dialog, QUERY_DELETE);
        EXPECT_EQ(last_box().text, "Delete Record Title - ?");
        EXPECT_EQ(record_count, 0);
    }});
    EXPECT_TRUE(stored_albums().empty());
}

}  // namespace
