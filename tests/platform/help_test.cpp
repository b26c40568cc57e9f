// The help engine on a help document written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend_input.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform_fixture.h"

namespace {

// The document covers the anchor forms the engine must read: an empty name anchor before its
// heading, context-70 sharing the prefix of context-7, an id anchor in single quotes, an entity in
// a heading, and a heading with an attribute and its text split over lines.
constexpr const char* HELP_DOCUMENT = R"(<html><head><title>Tiny Help</title></head><body>
<h1><a name="index">Contents</a></h1>
<p>See <a href="#context-7">seven</a>.</p>
<h2><a name="context-7"></a>Seven &amp; Up</h2>
<p>text</p>
<a id='key-Keys'></a>
<h2 class="x">The
   Keyboard</h2>
<h2><a name="context-70">Seventy</a></h2>
</body></html>
)";

class HelpTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The process id keeps concurrent runs from sharing a directory, and TearDown removes the
        // directory with everything in it.
        directory =
            std::filesystem::temp_directory_path() / ("albumry-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        path = (directory / "tiny.hlp").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // win_help reads it.
        std::ofstream(path) << HELP_DOCUMENT;
    }
    void TearDown() override {
        std::filesystem::remove_all(directory);
        PlatformTest::TearDown();
    }
    std::filesystem::path directory;
    std::string path;
};

TEST_F(HelpTest, RequestsFindTheirTopicAndItsTitle) {
    struct Case {
        const char* name;
        unsigned command;
        std::uintptr_t data;
        const char* topic;
        const char* title;
    };
    // Per the cases, HELP_CONTEXT takes a number and finds context-N, so 70 must not stop at
    // context-7. HELP_KEY takes a C-string pointer that is matched against key- anchors without
    // regard to case. Titles come from the heading text, with the entity decoded and the line
    // break collapsed.
    const Case cases[] = {
        {"context in an empty anchor before the heading", HELP_CONTEXT, 7, "context-7",
         "Seven & Up"},
        {"context whose number is a prefix of another", HELP_CONTEXT, 70, "context-70", "Seventy"},
        {"keyword in another case, heading after it", HELP_KEY,
         reinterpret_cast<std::uintptr_t>("KEYS"), "key-Keys", "The Keyboard"},
        {"index", HELP_INDEX, 0, "index", "Contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so each request must leave exactly one record.
        headless::clear_help_requests();
        ASSERT_TRUE(win_help(nullptr, path, c.command, c.data));
        ASSERT_EQ(headless::help_requests().size(), 1u);
        const headless::HelpShown& shown = headless::help_requests()[0];
        EXPECT_EQ(shown.file, path);
        EXPECT_EQ(shown.command, c.command);
        EXPECT_EQ(shown.topic, c.topic);
        EXPECT_EQ(shown.title, c.title);
    }
}

TEST_F(HelpTest, MissingFilesAndTopicsAreRefusedAndShowNothing) {
    struct Case {
        const char* name;
        std::string file;
        unsigned command;
        std::uintptr_t data;
    };
    // Each case names a file, or a topic in a readable file, that cannot be shown; "no keyword"
    // passes a null string pointer.
    const Case cases[] = {
        {"unknown context", path, HELP_CONTEXT, 1959},
        {"unknown keyword", path, HELP_KEY, reinterpret_cast<std::uintptr_t>("mouse")},
        {"no keyword", path, HELP_KEY, 0},
        {"missing file", (directory / "none.hlp").string(), HELP_INDEX, 0},
        {"a directory", directory.string(), HELP_INDEX, 0},
        {"the path rule's failure mark", (directory / "?").string(), HELP_INDEX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(win_help(nullptr, c.file, c.command, c.data));
    }
    // No refused request may leave a record, so nothing reaches the help window.
    EXPECT_TRUE(headless::help_requests().empty());
}

TEST_F(HelpTest, IndexOfADocumentWithoutIndexAnchorIsItsTop) {
    // Overwrites the document with one that has no index anchor; the index then falls back to the
    // empty topic, meaning the top, and takes its title from <title>.
    std::ofstream(path) << "<title>Plain</title><p>No anchors here.</p>";
    ASSERT_TRUE(win_help(nullptr, path, HELP_INDEX, 0));
    EXPECT_EQ(headless::help_requests().at(0).topic, "");
    EXPECT_EQ(headless::help_requests().at(0).title, "Plain");
}

TEST_F(HelpTest, HelpOnHelpIsBuiltIn) {
    // This name is answered without reading any file from the test's directory.
    ASSERT_TRUE(win_help(nullptr, "WINHELP.HLP", HELP_INDEX, 0));
    EXPECT_EQ(headless::help_requests().at(0).topic, "index");
    EXPECT_EQ(headless::help_requests().at(0).title, "Using Help");
}

TEST_F(HelpTest, QuitClosesTheHelpWindow) {
    EXPECT_TRUE(win_help(nullptr, path, HELP_QUIT, 0));
    EXPECT_EQ(headless::help_requests().at(0).command, HELP_QUIT);
}

// The help window goes back and forward through the topics it showed, as a
// browser does, and each topic comes with its own title.
TEST_F(HelpTest, BackAndForwardRetraceTheTopicsShown) {
    // Each row pairs an action with whether it should succeed and the state afterwards. A refused
    // action records nothing, so the assertions then read the record of the topic that was already
    // shown.
    struct Step {
        const char* what;
        bool (*act)();
        bool acted;
        const char* title;  // of the topic shown afterwards
        bool can_go_back;
        bool can_go_forward;
    };
    // Links match anchors without regard to case (#CONTEXT-70, #key-keys). Links to an unknown
    // anchor or out of the file are refused. A link followed after Back drops the forward entries,
    // so Forward then has nowhere to go.
    const Step steps[] = {
        {"a link", [] { return help_link_followed("#context-7"); }, true, "Seven & Up", true,
         false},
        {"a second link", [] { return help_link_followed("#CONTEXT-70"); }, true, "Seventy", true,
         false},
        {"a link to no topic", [] { return help_link_followed("#nowhere"); }, false, "Seventy",
         true, false},
        {"a link out of the file", [] { return help_link_followed("https://example.org/"); }, false,
         "Seventy", true, false},
        {"Forward at the newest", help_went_forward, false, "Seventy", true, false},
        {"Back", help_went_back, true, "Seven & Up", true, true},
        {"Back to the first", help_went_back, true, "Contents", false, true},
        {"Back at the first", help_went_back, false, "Contents", false, true},
        {"Forward", help_went_forward, true, "Seven & Up", true, true},
        {"a link drops what lay ahead", [] { return help_link_followed("#key-keys"); }, true,
         "The Keyboard", true, false},
        {"Back after it", help_went_back, true, "Seven & Up", true, true},
    };
    // History starts at the index topic, "Contents", which is why the first Back lands there.
    ASSERT_TRUE(win_help(nullptr, path, HELP_INDEX, 0));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = headless::help_requests().size();
        EXPECT_EQ(step.act(), step.acted);
        // A successful action adds exactly one record; a failed one adds none.
        ASSERT_EQ(headless::help_requests().size(), before + (step.acted ? 1 : 0));
        const headless::HelpShown& shown = headless::help_requests().back();
        EXPECT_EQ(shown.title, step.title);
        EXPECT_EQ(shown.file, path);
        EXPECT_EQ(shown.can_go_back, step.can_go_back);
        EXPECT_EQ(shown.can_go_forward, step.can_go_forward);
    }
}

TEST_F(HelpTest, ANewRequestComesAfterTheTopicShownAndQuitForgetsThemAll) {
    ASSERT_TRUE(win_help(nullptr, path, HELP_INDEX, 0));
    ASSERT_TRUE(help_link_followed("#context-7"));
    ASSERT_TRUE(help_went_back());
    // A new request made after Back drops the topic that Back left ahead, just as a link does.
    ASSERT_TRUE(win_help(nullptr, path, HELP_CONTEXT, 70));
    EXPECT_TRUE(headless::help_requests().back().can_go_back);
    EXPECT_FALSE(headless::help_requests().back().can_go_forward)
        << "the topic Back left behind is gone";
    ASSERT_TRUE(help_went_back());
    EXPECT_EQ(headless::help_requests().back().title, "Contents");

    // The built-in help on help is another document: Back returns to this one.
    ASSERT_TRUE(win_help(nullptr, "WINHELP.HLP", HELP_INDEX, 0));
    EXPECT_EQ(headless::help_requests().back().title, "Using Help");
    ASSERT_TRUE(help_went_back());
    EXPECT_EQ(headless::help_requests().back().file, path);
    EXPECT_EQ(headless::help_requests().back().title, "Contents");

    // HELP_QUIT forgets the whole history and the shown document, so navigation fails until a new
    // request opens the window again.
    ASSERT_TRUE(win_help(nullptr, path, HELP_QUIT, 0));
    EXPECT_FALSE(help_went_back());
    EXPECT_FALSE(help_went_forward());
    EXPECT_FALSE(help_link_followed("#context-7")) << "no document is shown";
    ASSERT_TRUE(win_help(nullptr, path, HELP_INDEX, 0));
    EXPECT_FALSE(headless::help_requests().back().can_go_back) << "the window opens afresh";
}

}  // namespace
