// Two copies of the program on one catalogue: this one shows an album while
// the other changes or deletes it. Update and Delete then act on nothing,
// say so, and show the album as it now stands or the one that took its place;
// no other album is ever touched. The other copy is a handle of its own on
// the same file, as another program's would be.
#include "query_fixture.h"

namespace {

enum class OtherCopy { deletes, changes };
enum class Edit { update, remove };

struct SharedCase {
    const char* what;
    OtherCopy other;
    Edit edit;
    const char* told;
    const char* shown_after;  // the title on screen afterwards
};

// What the other copy does to the album titled `title`.
void other_copy_acts(const std::string& path, const char* title, OtherCopy what) {
    Relation* other = rel_open(path.c_str());
    ASSERT_NE(other, nullptr) << rel_message;
    AlbumRecord album{};
    put_text(album.album_title, title);
    ASSERT_EQ(rel_select(other, IX_ALBUM, &album, SEL_EQUAL, nullptr), RS_OK);
    if (what == OtherCopy::deletes) {
        // The last album moves into the deleted one's slot.
        ASSERT_EQ(rel_delete(other, IX_ALBUM), 0) << rel_message;
    } else {
        put_text(album.comments, "Changed by the other copy");
        ASSERT_EQ(rel_update(other, &album), 0) << rel_message;
    }
    rel_close(other);
}

class SharedEditing : public QueryScenario, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedEditing, ActsOnTheAlbumOnScreenOrOnNothing) {
    const SharedCase& shared = GetParam();
    open_catalogue_of(numbered_albums(10), IX_ALBUM);
    const std::string path = path_;
    run_query({
        scroll_to(SB_LINEDOWN),
        scroll_to(SB_LINEDOWN),
        scroll_to(SB_LINEDOWN),
        [&](HWND dialog) {
            ASSERT_EQ(item_text(dialog, QUERY_TITLE), "Title 03");
            other_copy_acts(path, "Title 03", shared.other);
            if (shared.edit == Edit::update) {
                headless::type_text(dialog, QUERY_TITLE, "Typed Over");
                headless::click(dialog, QUERY_UPDATE);
            } else {
                headless::click(dialog, QUERY_DELETE);
            }
            EXPECT_EQ(last_box().text, shared.told);
            EXPECT_EQ(last_box().caption,
                      std::string(shared.edit == Edit::update ? "Update" : "Delete"));
            EXPECT_EQ(item_text(dialog, QUERY_TITLE), shared.shown_after);
            EXPECT_EQ(record_count, shared.other == OtherCopy::deletes ? 9 : 10);
            EXPECT_EQ(record_position, 4) << "the exact place of the album on screen";
            expect_scroll_bar(dialog, record_count, 4);
        },
    });

    // Only what the other copy did happened to the file.
    std::vector<AlbumRecord> expected = numbered_albums(10);
    if (shared.other == OtherCopy::deletes) {
        expected.erase(expected.begin() + 3);
    } else {
        put_text(expected[3].comments, "Changed by the other copy");
    }
    const std::vector<AlbumRecord> stored = stored_albums();
    ASSERT_EQ(stored.size(), expected.size());
    for (std::size_t at = 0; at < stored.size(); ++at) {
        EXPECT_EQ(title_of(stored[at]), title_of(expected[at]));
        EXPECT_STREQ(stored[at].comments, expected[at].comments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TwoCopies, SharedEditing,
    ::testing::Values(SharedCase{"delete after the other deleted", OtherCopy::deletes, Edit::remove,
                                 "Another user has deleted this album since it was shown.\n"
                                 "Nothing was deleted.",
                                 "Title 04"},
                      SharedCase{"update after the other deleted", OtherCopy::deletes, Edit::update,
                                 "Another user has deleted this album since it was shown.\n"
                                 "Nothing was updated.",
                                 "Title 04"},
                      SharedCase{"delete after the other changed", OtherCopy::changes, Edit::remove,
                                 "Another user has changed this album since it was shown.\n"
                                 "Nothing was deleted. It is shown as it now stands.",
                                 "Title 03"},
                      SharedCase{"update after the other changed", OtherCopy::changes, Edit::update,
                                 "Another user has changed this album since it was shown.\n"
                                 "Nothing was updated. It is shown as it now stands.",
                                 "Title 03"}),
    [](const ::testing::TestParamInfo<SharedCase>& shared_case) {
        std::string name = shared_case.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Albums another copy adds are reached by line steps, and the scroll bar fits them.
TEST_F(QueryScenario, LineStepsReachAlbumsAnotherCopyAdded) {
    open_catalogue_of(numbered_albums(3), IX_ALBUM);
    const std::string path = path_;
    run_query({
        scroll_to(SB_LINEDOWN),
        scroll_to(SB_LINEDOWN),
        [&](HWND dialog) {
            ASSERT_EQ(item_text(dialog, QUERY_TITLE), "Title 02");
            Relation* other = rel_open(path.c_str());
            ASSERT_NE(other, nullptr);
            AlbumRecord album = numbered_album(7, 10);
            ASSERT_EQ(rel_add(other, &album), 0);
            rel_close(other);
        },
        scroll_to(SB_LINEDOWN),
        [](HWND dialog) {
            EXPECT_EQ(item_text(dialog, QUERY_TITLE), "Title 07");
            EXPECT_EQ(record_count, 4);
            expect_scroll_bar(dialog, 4, 4);
        },
    });
}

}  // namespace
