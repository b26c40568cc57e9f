// Browsing while another program holds the catalogue for a change longer
// than the wait limit: every move waits once, with the wait cursor, and then
// moves nothing. The album on screen, its place and the thumb stay together,
// and the user is told once for the move, a whole thumb drag included. Once
// the other program lets go, the same move goes through.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "engine/lock.h"
#include "query_fixture.h"
#include "tests/support/open_relation_of.h"

namespace {

// Another program, in a process of its own, in the middle of a change of the
// catalogue at `path` (the writer's hold: LK_TEMP set) until it is let go.
class OtherWriter {
  public:
    explicit OtherWriter(const std::string& path) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            Relation* relation = rel_open(path.c_str());
            const bool held =
                relation != nullptr && temp_lock_acquire(state_of(relation), true) == 0;
            const char answer = held ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) _exit(3);
            char ignored = 0;
            while (read(release[0], &ignored, 1) > 0) {
            }
            if (held) temp_lock_release(state_of(relation));
            if (relation != nullptr) rel_close(relation);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        held_ = answer == 'y';
    }
    ~OtherWriter() { let_go(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool held() const { return held_; }
    // Ends the change and the program, as a writer that finishes does.
    void let_go() {
        if (pid_ <= 0) return;
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Waits that must run out do so quickly; the rules are the same at any limit.
class ShortWaits {
  public:
    ShortWaits() { set_lock_wait_limit(std::chrono::milliseconds(150)); }
    ~ShortWaits() { set_lock_wait_limit(LOCK_WAIT_LIMIT); }
};

struct Scroll {
    int code;
    int thumb;
};

struct HeldCase {
    const char* what;
    std::vector<Scroll> scrolls;  // one move of the user
    int position_after;           // where the move goes once the lock is gone
};

std::vector<Scroll> thumb_drag() {
    std::vector<Scroll> drag;
    for (int thumb = 6; thumb <= 11; ++thumb) drag.push_back({SB_THUMBTRACK, thumb});
    drag.push_back({SB_THUMBPOSITION, 11});
    return drag;
}

class HeldLock : public QueryScenario, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldLock, AMoveWaitsOnceTellsOnceAndMovesNothing) {
    const HeldCase& held = GetParam();
    open_catalogue_of(numbered_albums(12), INDEX_BY_TITLE);
    const std::vector<AlbumRecord> order = in_index_order();
    const std::string path = path_;
    auto move = [&held](HWND dialog) {
        for (const Scroll& scroll : held.scrolls) {
            headless::scroll(dialog, QUERY_SCROLL_BAR, scroll.code, scroll.thumb);
        }
    };
    run_query({
        scroll_to(SB_THUMBPOSITION, 5),
        [&](HWND dialog) {
            const ShortWaits short_waits;
            OtherWriter other(path);
            ASSERT_TRUE(other.held());
            headless::clear_shown_boxes();
            const std::size_t cursors_before = headless::cursors_set().size();

            move(dialog);
            ASSERT_EQ(headless::shown_boxes().size(), 1u) << "told once for the move";
            EXPECT_EQ(last_box().text,
                      "The album could not be read:\nTemporary lock has not been removed.\n"
                      "The album on screen and its place are as they were.");
            EXPECT_EQ(last_box().caption, "Database Display");
            const std::vector<Cursor> cursors(
                headless::cursors_set().begin() + static_cast<long>(cursors_before),
                headless::cursors_set().end());
            EXPECT_EQ(std::count(cursors.begin(), cursors.end(), Cursor::wait), 1)
                << "one wait, with the wait cursor";
            EXPECT_EQ(headless::current_cursor(), Cursor::arrow);
            EXPECT_EQ(record_position, 5);
            EXPECT_EQ(current_album.seq_num, order[4].seq_num);
            expect_on_screen(dialog, order[4]);
            expect_scroll_bar(dialog, 12, 5);

            other.let_go();
            move(dialog);
            EXPECT_EQ(headless::shown_boxes().size(), 1u);
            EXPECT_EQ(record_position, held.position_after);
            expect_on_screen(dialog, order[static_cast<std::size_t>(held.position_after - 1)]);
            expect_scroll_bar(dialog, 12, held.position_after);
        },
    });
}

INSTANTIATE_TEST_SUITE_P(WhileAnotherProgramWrites, HeldLock,
                         ::testing::Values(HeldCase{"line_down", {{SB_LINEDOWN, 0}}, 6},
                                           HeldCase{"line_up", {{SB_LINEUP, 0}}, 4},
                                           HeldCase{"page_down", {{SB_PAGEDOWN, 0}}, 12},
                                           HeldCase{"page_up", {{SB_PAGEUP, 0}}, 1},
                                           HeldCase{"thumb_released", {{SB_THUMBPOSITION, 9}}, 9},
                                           HeldCase{"thumb_dragged_and_released", thumb_drag(),
                                                    11}),
                         [](const auto& row) { return std::string(row.param.what); });

}  // namespace
