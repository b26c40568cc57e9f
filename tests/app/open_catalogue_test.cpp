// The shell with a catalogue open: the index switch reads the first album of
// the new order, and leaving Albumry (Exit or the close box) gives the
// catalogue's user back in the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/main_window_commands.h"
#include "engine/relation.h"
#include "main_window_fixture.h"
#include "tests/support/catalogue_file.h"

namespace {

class OpenCatalogueTest : public MainWindowTest {
  protected:
    // Writes three albums to a catalogue in a new temporary directory, opens it, and sets the
    // globals as a successful Open does, so each test starts on the first album by artist.
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "albumry-app-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place, so the pattern's own data is passed.
        directory_ = mkdtemp(pattern.data());
        path_ = directory_ / "albums.rel";
        std::vector<AlbumRecord> albums;
        for (auto [title, artist] :
             {std::pair{"Blue Train", "John Coltrane"}, std::pair{"Abbey Road", "The Beatles"},
              std::pair{"Kind of Blue", "Miles Davis"}}) {
            AlbumRecord album{};
            std::strcpy(album.album_title, title);
            std::strcpy(album.artist, artist);
            albums.push_back(album);
        }
        ASSERT_NO_FATAL_FAILURE(make_album_catalogue(path_, albums));
        // Taken before opening: rel_open adds one user, and leaving Albumry must take it off
        // again.
        users_when_closed_ = users();

        // As a successful Open leaves it.
        db_relation = rel_open(path_.c_str());
        ASSERT_NE(db_relation, nullptr) << rel_message;
        db_is_open = 1;
        db_path = "albums.rel";
        record_count = 3;
        reselect_first();
    }

    void TearDown() override {
        // Exit and the close box leave db_is_open at 0, so only a catalogue still open is closed
        // here.
        if (db_is_open == 1) rel_close(db_relation);
        MainWindowTest::TearDown();
        std::filesystem::remove_all(directory_);
    }

    // The user count in the file's lock_byte.
    int users() const {
        std::ifstream file(path_, std::ios::binary);
        // The lock byte is at offset 1.
        file.seekg(1);
        return file.get() & LK_USERS;
    }

    std::filesystem::path directory_;
    std::filesystem::path path_;
    int users_when_closed_ = 0;
};

TEST_F(OpenCatalogueTest, SwitchingTheIndexReadsTheFirstAlbumOfTheNewOrder) {
    ASSERT_STREQ(current_album.artist, "John Coltrane");
    // One SEL_NEXT moves to the second album by artist, and record_position is set to match, so
    // the switch has to reset both.
    ASSERT_EQ(rel_select(db_relation, index_choice, &current_album, SEL_NEXT, nullptr), RS_OK);
    record_position = 2;

    headless::choose_menu_item(window, CMD_INDEX_BY_TITLE);
    EXPECT_EQ(index_choice, IX_ALBUM);
    // By title, Abbey Road sorts first, so the switch read the first record of the new index and
    // put the position back to 1.
    EXPECT_STREQ(current_album.album_title, "Abbey Road");
    EXPECT_EQ(record_position, 1);

    ASSERT_EQ(rel_select(db_relation, index_choice, &current_album, SEL_NEXT, nullptr), RS_OK);
    record_position = 2;
    headless::choose_menu_item(window, CMD_INDEX_BY_ARTIST);
    EXPECT_EQ(index_choice, IX_ARTIST);
    EXPECT_STREQ(current_album.artist, "John Coltrane");
    EXPECT_EQ(record_position, 1);
}

TEST_F(OpenCatalogueTest, ExitClosesTheCatalogueAndEndsTheLoop) {
    // The fixture's open added one user, and Exit must give it back.
    ASSERT_EQ(users(), users_when_closed_ + 1);
    headless::choose_menu_item(window, CMD_EXIT);
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(record_position, 1);
    EXPECT_EQ(users(), users_when_closed_);
    // With the window destroyed, the loop ends at once with exit code 0.
    EXPECT_EQ(run_message_loop(), 0);
}

TEST_F(OpenCatalogueTest, TheCloseBoxClosesTheCatalogueToo) {
    ASSERT_EQ(users(), users_when_closed_ + 1);
    headless::close_window(window);
    EXPECT_FALSE(is_window(window));
    EXPECT_EQ(db_is_open, 0);
    EXPECT_EQ(users(), users_when_closed_);
    EXPECT_EQ(run_message_loop(), 0);
}

}  // namespace
