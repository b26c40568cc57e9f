// The help engine on a help document written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform_fixture.h"

namespace {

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
        directory =
            std::filesystem::temp_directory_path() / ("albumry-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        path = (directory / "tiny.hlp").string();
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
    EXPECT_TRUE(headless::help_requests().empty());
}

TEST_F(HelpTest, IndexOfADocumentWithoutIndexAnchorIsItsTop) {
    std::ofstream(path) << "<title>Plain</title><p>No anchors here.</p>";
    ASSERT_TRUE(win_help(nullptr, path, HELP_INDEX, 0));
    EXPECT_EQ(headless::help_requests().at(0).topic, "");
    EXPECT_EQ(headless::help_requests().at(0).title, "Plain");
}

TEST_F(HelpTest, HelpOnHelpIsBuiltIn) {
    ASSERT_TRUE(win_help(nullptr, "WINHELP.HLP", HELP_INDEX, 0));
    EXPECT_EQ(headless::help_requests().at(0).topic, "index");
    EXPECT_EQ(headless::help_requests().at(0).title, "Using Help");
}

TEST_F(HelpTest, QuitClosesTheHelpWindow) {
    EXPECT_TRUE(win_help(nullptr, path, HELP_QUIT, 0));
    EXPECT_EQ(headless::help_requests().at(0).command, HELP_QUIT);
}

}  // namespace
