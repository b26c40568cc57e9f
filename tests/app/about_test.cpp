// The About box's three lines about the system, and how the box ends.
#include "app/about.h"

#include <gtest/gtest.h>

#include "app/main_window_commands.h"
#include "main_window_fixture.h"
#include "platform/system.h"
#include "resources/about_ids.h"

namespace {

struct AboutCase {
    const char* what;
    std::uint32_t version;
    std::uint32_t flags;
    const char* version_line;
    const char* processor_line;
    const char* mode_line;
};

constexpr AboutCase CASES[] = {
    {"3.10 enhanced on a 486 with its coprocessor", 0x06000A03,
     WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87, "Windows - 3.10,      MS/DOS - 6.0",
     "CPU - 80486 With Math Coprocessor", "Operating in Enhanced mode."},
    {"no flags", 0x05000003, 0, "Windows - 3.0,      MS/DOS - 5.0",
     "CPU - Unknown Without Math Coprocessor", "Operating in Normal mode."},
    {"the later processor test wins", 0x06010A03, WF_CPU286 | WF_CPU386 | WF_STANDARD,
     "Windows - 3.10,      MS/DOS - 6.1", "CPU - 80386 Without Math Coprocessor",
     "Operating in Standard mode."},
    {"standard wins over enhanced", 0x0000FFFF, WF_CPU086 | WF_STANDARD | WF_ENHANCED,
     "Windows - 255.255,      MS/DOS - 0.0", "CPU - 8086/8 Without Math Coprocessor",
     "Operating in Standard mode."},
    {"186 with a coprocessor", 0x0314000A, WF_CPU186 | WF_80x87,
     "Windows - 10.0,      MS/DOS - 3.20", "CPU - 80186 With Math Coprocessor",
     "Operating in Normal mode."},
    {"only the low 16 bits of the flags count", 0x06000A03, 0xFFFF0000 | WF_CPU286,
     "Windows - 3.10,      MS/DOS - 6.0", "CPU - 80286 Without Math Coprocessor",
     "Operating in Normal mode."},
};

TEST(AboutLines, FollowTheVersionAndFlags) {
    for (const AboutCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const AboutLines lines = about_lines(c.version, c.flags);
        EXPECT_EQ(lines.version, c.version_line);
        EXPECT_EQ(lines.processor, c.processor_line);
        EXPECT_EQ(lines.mode, c.mode_line);
    }
}

using AboutBoxTest = MainWindowTest;

TEST_F(AboutBoxTest, ShowsTheRunningSystemAndEndsWithOkOrEscape) {
    const AboutLines expected = about_lines(get_version(), get_win_flags());
    for (bool by_escape : {false, true}) {
        SCOPED_TRACE(by_escape ? "Escape" : "OK");
        bool shown = false;
        headless::then([&] {
            HWND about = headless::find_dialog("About Albumry");
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(item_text(about, ABOUT_VERSION_LINE), expected.version);
            EXPECT_EQ(item_text(about, ABOUT_PROCESSOR_LINE), expected.processor);
            EXPECT_EQ(item_text(about, ABOUT_MODE_LINE), expected.mode);
            shown = true;
            if (by_escape) {
                headless::press_key(about, VK_ESCAPE);
            } else {
                headless::click(about, IDOK);
            }
        });
        headless::choose_menu_item(window, CMD_ABOUT);
        EXPECT_TRUE(shown);
        EXPECT_EQ(headless::find_dialog("About Albumry"), nullptr);
        EXPECT_TRUE(is_window_enabled(window));
    }
}

}  // namespace
