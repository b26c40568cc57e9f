// The About box's three lines about the system it runs on, and how the box ends.
#include "app/about.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "app/main_window_commands.h"
#include "main_window_fixture.h"
#include "platform/system.h"
#include "resources/about_ids.h"

namespace {

// One row of the about_lines table: the system facts and window flags passed in, the three lines
// expected back, and a label shown in failure traces.
struct AboutCase {
    const char* what;
    SystemFacts facts;
    std::uint32_t flags;
    const char* version_line;
    const char* processor_line;
    const char* mode_line;
};

// The flags decide only the processor line: WF_80x87 gives "With", its absence "Without", and the
// high bits in the third row change nothing. The mode line follows address_bits, and the version
// line joins toolkit, toolkit version and kernel version.
const AboutCase CASES[] = {
    {"Qt on a 64-bit PC",
     {"Qt", "6.4.2", "6.1.0", "x86_64", 64},
     WF_80x87 | WF_CPU486,
     "Qt - 6.4.2,      Linux - 6.1.0",
     "CPU - x86_64 With Math Coprocessor",
     "Operating in 64-bit mode."},
    {"32-bit ARM without floating point",
     {"Qt", "6.8.0", "5.10.110", "armv7l", 32},
     0,
     "Qt - 6.8.0,      Linux - 5.10.110",
     "CPU - armv7l Without Math Coprocessor",
     "Operating in 32-bit mode."},
    {"an unreadable kernel",
     {"Headless", "1.0", "?", "?", 64},
     0xFFFF0000 | WF_80x87,
     "Headless - 1.0,      Linux - ?",
     "CPU - ? With Math Coprocessor",
     "Operating in 64-bit mode."},
};

TEST(AboutLines, FollowTheSystemFacts) {
    for (const AboutCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const AboutLines lines = about_lines(c.facts, c.flags);
        EXPECT_EQ(lines.version, c.version_line);
        EXPECT_EQ(lines.processor, c.processor_line);
        EXPECT_EQ(lines.mode, c.mode_line);
    }
}

// What the running system reports is true of it: never a Windows or DOS
// version, never a processor this machine is not.
TEST(SystemFacts, DescribeTheRunningMachine) {
    // The facts are checked against uname: the architecture is the machine field, and the kernel
    // version must be a prefix of the release that holds no '-'.
    const SystemFacts facts = system_facts();
    utsname name{};
    ASSERT_EQ(uname(&name), 0);
    EXPECT_EQ(facts.architecture, name.machine);
    EXPECT_TRUE(std::string_view(name.release).starts_with(facts.kernel_version))
        << facts.kernel_version << " of " << name.release;
    EXPECT_EQ(facts.kernel_version.find('-'), std::string::npos);
    // 64 on a 64-bit build, 32 on a 32-bit one.
    EXPECT_EQ(facts.address_bits, int(sizeof(void*) * 8));
    EXPECT_EQ(facts.toolkit, headless::TOOLKIT_NAME);
    EXPECT_EQ(facts.toolkit_version, headless::TOOLKIT_VERSION);
}

using AboutBoxTest = MainWindowTest;

TEST_F(AboutBoxTest, ShowsTheRunningSystemAndEndsWithOkOrEscape) {
    // The lines come from the live facts and flags, so this test checks what the dialog shows, not
    // the wording the table above covers.
    const AboutLines expected = about_lines(system_facts(), get_win_flags());
    for (bool by_escape : {false, true}) {
        SCOPED_TRACE(by_escape ? "Escape" : "OK");
        bool shown = false;
        // The step is queued before the menu command because choose_menu_item does not return
        // until the modal dialog ends. The step runs while the box is up, reads its three lines
        // and closes it, and TearDown fails if it never ran.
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
        // Ending the box by either key must destroy it and enable the main window again.
        EXPECT_TRUE(shown);
        EXPECT_EQ(headless::find_dialog("About Albumry"), nullptr);
        EXPECT_TRUE(is_window_enabled(window));
    }
}

}  // namespace
