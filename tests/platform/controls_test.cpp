// Control state owned by the layer, and the notifications the user's actions send.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/headless/headless.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

using namespace test_ids;

// One message as the dialog procedure received it. The defaulted == lets whole sequences be
// compared with EXPECT_EQ.
struct Notification {
    unsigned message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Notification&) const = default;
};
// This list is shared by every test. Each SetUp clears it after the dialog is created, so anything
// sent during creation is dropped.
std::vector<Notification> notifications;

// Only command and vertical-scroll messages are recorded; every message, recorded or not, is
// answered with 0.
LRESULT recording_procedure(HWND, unsigned message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND || message == WM_VSCROLL) {
        notifications.push_back({message, wparam, lparam});
    }
    return 0;
}

class ControlsTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // TESTDLG is built with no parent, and its messages are routed to recording_procedure.
        dialog = create_dialog("TESTDLG", nullptr, recording_procedure);
        ASSERT_NE(dialog, nullptr);
        notifications.clear();
    }
    HWND dialog = nullptr;
};

// Only AUTO_CHECK changes its own state on a click: on after the first, off after the second. A
// plain check box or radio button stays unchecked, and the group box sends nothing. Each click on
// the others sends one WM_COMMAND with the id in wparam and BN_CLICKED in lparam, so two clicks
// give two.
TEST_F(ControlsTest, ButtonsChangeThemselvesOnlyWhenAutomatic) {
    struct Case {
        int id;
        bool checked_after_one_click;
        bool checked_after_two_clicks;
        bool notifies;
    };
    const Case cases[] = {
        {CHECK, false, false, true}, {RADIO_A, false, false, true}, {AUTO_CHECK, true, false, true},
        {IDOK, false, false, true},  {GROUP, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The list is cleared per case, so each comparison sees only that case's two clicks.
        notifications.clear();
        headless::click(dialog, c.id);
        EXPECT_EQ(is_button_checked(dialog, c.id), c.checked_after_one_click);
        headless::click(dialog, c.id);
        EXPECT_EQ(is_button_checked(dialog, c.id), c.checked_after_two_clicks);
        std::vector<Notification> expected;
        if (c.notifies) {
            expected.assign(2, Notification{WM_COMMAND, static_cast<WPARAM>(c.id), BN_CLICKED});
        }
        EXPECT_EQ(notifications, expected);
    }
}

// check_radio_button checks the named id within the range RADIO_A..RADIO_B and unchecks the rest
// of that range. CHECK lies outside it and keeps its state.
TEST_F(ControlsTest, ProcedureSetsChecksAndRadioGroups) {
    check_button(dialog, CHECK, true);
    EXPECT_TRUE(is_button_checked(dialog, CHECK));
    check_radio_button(dialog, RADIO_A, RADIO_B, RADIO_B);
    EXPECT_FALSE(is_button_checked(dialog, RADIO_A));
    EXPECT_TRUE(is_button_checked(dialog, RADIO_B));
    check_radio_button(dialog, RADIO_A, RADIO_B, RADIO_A);
    EXPECT_TRUE(is_button_checked(dialog, RADIO_A));
    EXPECT_FALSE(is_button_checked(dialog, RADIO_B));
    EXPECT_TRUE(is_button_checked(dialog, CHECK));  // outside the range
}

TEST_F(ControlsTest, ActionsTheUserCouldNotDoFailAndSendNothing) {
    // This is kept alive for the whole test, around the failure each case provokes.
    ExpectedFailures expected;
    struct Case {
        const char* name;
        std::function<void(HWND)> action;
        const char* reason;
    };
    const Case cases[] = {
        {"disabled button", [](HWND d) { headless::click(d, DISABLED); }, "disabled"},
        {"hidden button", [](HWND d) { headless::click(d, HIDDEN); }, "not visible"},
        {"missing control", [](HWND d) { headless::click(d, 999); }, "no such control"},
        {"typing into a button", [](HWND d) { headless::type_text(d, IDOK, "x"); }, "wrong kind"},
        {"missing list entry", [](HWND d) { headless::select_list_item(d, LIST, "x"); },
         "no entry"},
        {"control of a disabled dialog",
         [](HWND d) {
             // The dialog is disabled only around the click and enabled again, so it stays usable
             // after this case.
             enable_window(d, false);
             headless::click(d, IDOK);
             enable_window(d, true);
         },
         "disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.action(dialog);
        // Each refused action reports exactly one failure, and that failure's text names the
        // reason.
        std::vector<std::string> failures = take_failures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.reason), std::string::npos) << failures[0];
    }
    // Across all six cases, no notification reached the procedure.
    EXPECT_TRUE(notifications.empty());
}

// The position stays 500000 through the user's line-down and thumb-track: the layer only forwards
// WM_VSCROLL, with the code in wparam and the thumb position in lparam. The 70000 arrives whole,
// although it is above 65535.
TEST_F(ControlsTest, ScrollThumbStaysWherePlacedOverThirtyTwoBitRanges) {
    set_scroll_range(dialog, SCROLL, 1, 1000000, false);
    set_scroll_pos(dialog, SCROLL, 500000, true);
    headless::scroll(dialog, SCROLL, SB_LINEDOWN);
    headless::scroll(dialog, SCROLL, SB_THUMBTRACK, 70000);
    EXPECT_EQ(get_scroll_pos(dialog, SCROLL), 500000);
    EXPECT_EQ(notifications, (std::vector<Notification>{{WM_VSCROLL, SB_LINEDOWN, 0},
                                                        {WM_VSCROLL, SB_THUMBTRACK, 70000}}));

    struct Case {
        int minimum, maximum, position, expected;
    };
    // Positions are clamped into the range: 11 in 1..10 gives 10, and 0 gives 1. A maximum below
    // the minimum (1..0) pins every position to the minimum, while get_scroll_range still returns
    // the range as it was set. A range near two billion keeps exact values.
    for (Case c : {Case{1, 10, 11, 10}, Case{1, 10, 0, 1}, Case{1, 0, 1, 1}, Case{1, 0, 5, 1},
                   Case{0, 2000000000, 1999999999, 1999999999}}) {
        set_scroll_range(dialog, SCROLL, c.minimum, c.maximum, false);
        set_scroll_pos(dialog, SCROLL, c.position, true);
        EXPECT_EQ(get_scroll_pos(dialog, SCROLL), c.expected)
            << c.minimum << ".." << c.maximum << " at " << c.position;
        int minimum = 0, maximum = 0;
        get_scroll_range(dialog, SCROLL, &minimum, &maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
    }
}

TEST_F(ControlsTest, SortedListsKeepCaseInsensitiveOrderAndTheSelection) {
    // LIST sorts without regard to case. Entries inserted before the selected "pop" move it along,
    // from 0 to 2, and "rock" goes after the equal "Rock", at index 4.
    EXPECT_EQ(list_add(dialog, LIST, "pop"), 0);
    list_set_selection(dialog, LIST, 0);
    EXPECT_EQ(list_add(dialog, LIST, "Rock"), 1);
    EXPECT_EQ(list_add(dialog, LIST, "jazz"), 0);
    EXPECT_EQ(list_add(dialog, LIST, "Blues"), 0);
    EXPECT_EQ(list_add(dialog, LIST, "rock"), 4);  // after the entry it equals
    std::vector<std::string> items;
    for (int i = 0; i < list_count(dialog, LIST); ++i) items.push_back(list_item(dialog, LIST, i));
    EXPECT_EQ(items, (std::vector<std::string>{"Blues", "jazz", "pop", "Rock", "rock"}));
    EXPECT_EQ(list_selection(dialog, LIST), 2);  // still "pop"

    // PLAIN_LIST does not sort, so entries keep the order they were added in.
    for (const char* text : {"pop", "Rock", "jazz"}) list_add(dialog, PLAIN_LIST, text);
    EXPECT_EQ(list_item(dialog, PLAIN_LIST, 0), "pop");
    EXPECT_EQ(list_item(dialog, PLAIN_LIST, 2), "jazz");

    // The search compares from the start of each entry without regard to case: "RO" finds "Rock"
    // at 3 and selects it. "zz" finds nothing although "jazz" contains it, and returns -1.
    EXPECT_EQ(list_select_string(dialog, LIST, "RO"), 3);
    EXPECT_EQ(list_select_string(dialog, LIST, "zz"), -1);
    EXPECT_EQ(list_selection(dialog, LIST), 3);  // a failed search leaves the selection
    // An index past the end clears the selection to -1.
    list_set_selection(dialog, LIST, 17);
    EXPECT_EQ(list_selection(dialog, LIST), -1);
    list_reset(dialog, LIST);
    EXPECT_EQ(list_count(dialog, LIST), 0);
    // Reading an entry that does not exist gives empty text.
    EXPECT_EQ(list_item(dialog, LIST, 0), "");
    EXPECT_TRUE(notifications.empty());  // the procedure's own changes notify nobody
}

// On the sorted LIST, a selection sends LBN_SELCHANGE, and a double click sends a selection change
// followed by LBN_DBLCLK. PLAIN_LIST sends nothing, and the combo sends CBN_SELCHANGE.
TEST_F(ControlsTest, PickingEntriesNotifiesByKindOfList) {
    for (int id : {LIST, PLAIN_LIST, COMBO}) {
        list_add(dialog, id, "Folk");
        list_add(dialog, id, "Any Style");
    }
    headless::select_list_item(dialog, LIST, "Folk");
    headless::double_click_list_item(dialog, LIST, "Any Style");
    headless::select_list_item(dialog, PLAIN_LIST, "Folk");
    headless::select_list_item(dialog, COMBO, "Folk");
    EXPECT_EQ(notifications, (std::vector<Notification>{{WM_COMMAND, LIST, LBN_SELCHANGE},
                                                        {WM_COMMAND, LIST, LBN_SELCHANGE},
                                                        {WM_COMMAND, LIST, LBN_DBLCLK},
                                                        {WM_COMMAND, COMBO, CBN_SELCHANGE}}));
    EXPECT_EQ(list_selection(dialog, LIST), 0);  // "Any Style" sorts first
    EXPECT_EQ(list_selection(dialog, PLAIN_LIST), 0);
    EXPECT_EQ(item_text(dialog, COMBO), "Folk");  // a drop-down list's text is its selection
}

// Surrounding blanks and leading zeros are accepted. Signs, inner blanks, letters, empty or
// all-blank text, and anything above 65535 are refused with 0 and ok false.
TEST_F(ControlsTest, UnsignedNumbersRefuseAnythingButBlanksAndDigitsUpTo65535) {
    struct Case {
        const char* text;
        unsigned value;
        bool ok;
    };
    const Case cases[] = {
        {"0", 0, true},           {"65535", 65535, true}, {"  42  ", 42, true},
        {"007", 7, true},         {"65536", 0, false},    {"99999999999999999999", 0, false},
        {"", 0, false},           {"   ", 0, false},      {"-1", 0, false},
        {"+1", 0, false},         {"12a", 0, false},      {"1 2", 0, false},
        {"1993-06-18", 0, false},
    };
    for (const Case& c : cases) {
        set_item_text(dialog, EDIT, c.text);
        // ok starts opposite to the expected answer, so the check fails unless get_item_unsigned
        // writes it.
        bool ok = !c.ok;
        EXPECT_EQ(get_item_unsigned(dialog, EDIT, &ok), c.value) << '"' << c.text << '"';
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    }
    // The value is written back as plain decimal digits.
    set_item_unsigned(dialog, EDIT, 1993);
    EXPECT_EQ(item_text(dialog, EDIT), "1993");
}

TEST_F(ControlsTest, EditTextLimitSelectionAndCopies) {
    limit_item_text(dialog, EDIT, 5);
    // The newline is dropped and "abcdefgh" is cut to the limit of 5, giving "abcde". The whole
    // typed text sends a single EN_CHANGE.
    headless::type_text(dialog, EDIT, "abc\ndefgh");
    EXPECT_EQ(item_text(dialog, EDIT),
              "abcde");  // no line breaks in a one-line edit; cut to the limit
    EXPECT_EQ(notifications, (std::vector<Notification>{{WM_COMMAND, EDIT, EN_CHANGE}}));
    set_item_text(dialog, EDIT, "longer than five");  // the limit binds the user, not the procedure
    EXPECT_EQ(item_text(dialog, EDIT), "longer than five");

    struct Case {
        int start, end, selected_start, selected_end;
    };
    // "longer than five" has 16 characters. An end of 0x7FFF or -1 selects up to the end, a
    // reversed pair is swapped (9, 2 becomes 2, 9), and a start of -1 or a start past the end
    // collapses the selection at 16.
    for (Case c : {Case{0, 0x7FFF, 0, 16}, Case{0, -1, 0, 16}, Case{3, 5, 3, 5}, Case{9, 2, 2, 9},
                   Case{-1, 0, 16, 16}, Case{40, 50, 16, 16}}) {
        select_item_text(dialog, EDIT, c.start, c.end);
        // -7 is a value no case expects, so the check shows the call writes both outputs.
        int start = -7, end = -7;
        get_item_selection(dialog, EDIT, &start, &end);
        EXPECT_EQ(start, c.selected_start) << c.start << ", " << c.end;
        EXPECT_EQ(end, c.selected_end) << c.start << ", " << c.end;
    }

    // A 5-byte buffer holds 4 bytes and the terminator, so 4 is returned with "long". An unknown
    // control gives 0 and an empty string.
    char buffer[5] = "xxxx";
    EXPECT_EQ(get_item_text(dialog, EDIT, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "long");
    EXPECT_EQ(get_item_text(dialog, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ControlsTest, LimitsAndCopiesNeverCutACharacterInTwo) {
    const std::string utf8 = std::string(3, 'a') + "\xC3\xA9";  // "aaaé": 5 bytes
    // With a limit of 4 bytes, the two-byte last character of the 5-byte text cannot fit whole, so
    // typing keeps 3 bytes. Copying into the 5-byte buffer, which has room for 4, cuts the same
    // way.
    limit_item_text(dialog, EDIT, 4);
    headless::type_text(dialog, EDIT, utf8);
    EXPECT_EQ(item_text(dialog, EDIT), "aaa");
    set_item_text(dialog, EDIT, utf8);
    char buffer[5];
    EXPECT_EQ(get_item_text(dialog, EDIT, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "aaa");
    // A Latin-1 text has one byte a character: cut at the byte.
    set_item_text(dialog, EDIT, "aaa\xE9\xE9");
    EXPECT_EQ(get_item_text(dialog, EDIT, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "aaa\xE9");
}

// Text that fails the UTF-8 check is read as Latin-1, one character a byte, so the counts equal
// the byte counts. as_utf8 then re-encodes each byte at or above 0x80 as two bytes. The four-byte
// sequence counts as one character, so it and " note" make 6.
TEST(TextEncoding, Utf8OrLatin1) {
    struct Case {
        const char* text;
        bool utf8;
        std::size_t characters;
        const char* in_utf8;
    };
    const Case cases[] = {
        {"", true, 0, ""},
        {"Abbey Road", true, 10, "Abbey Road"},
        {"Caf\xC3\xA9", true, 4, "Caf\xC3\xA9"},
        {"\xF0\x9F\x8E\xB5 note", true, 6, "\xF0\x9F\x8E\xB5 note"},
        {"Caf\xE9", false, 4, "Caf\xC3\xA9"},                    // Latin-1
        {"\xC0\xAF", false, 2, "\xC3\x80\xC2\xAF"},              // an overlong '/'
        {"\xED\xA0\x80", false, 3, "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
        {"ab\xE2\x82", false, 4, "ab\xC3\xA2\xC2\x82"},          // a sequence cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_utf8(c.text), c.utf8);
        EXPECT_EQ(character_count(c.text), c.characters);
        EXPECT_EQ(as_utf8(c.text), c.in_utf8);
    }
    // The result is how many bytes fit within the limit without splitting a character. After "a",
    // the four-byte sequence does not fit in 4, giving 1, but fits in 5, giving 5. Latin-1 text is
    // cut at the byte.
    EXPECT_EQ(whole_characters_within("a\xF0\x9F\x8E\xB5", 4), 1u);
    EXPECT_EQ(whole_characters_within("a\xF0\x9F\x8E\xB5", 5), 5u);
    EXPECT_EQ(whole_characters_within("abc\xE9", 3), 3u);
}

// A value is given only when the text is UTF-8, each character fits one byte, and the result is
// not itself valid UTF-8. If the result were valid UTF-8, as_utf8 would read it as UTF-8 and not
// give the text back.
TEST(TextEncoding, Latin1WhenEveryCharacterHasOneByteThatReadsBack) {
    struct Case {
        const char* text;
        std::optional<std::string> latin1;
    };
    const Case cases[] = {
        {"Abbey Road", "Abbey Road"},
        {"Caf\xC3\xA9 \xC2\xAB\xC3\xBF\xC2\xBB", "Caf\xE9 \xAB\xFF\xBB"},
        {"\xE2\x82\xAC 5", std::nullopt},              // the euro sign is beyond Latin-1
        {"Caf\xE9", std::nullopt},                     // not UTF-8 to begin with
        {"\xC3\x83\xC2\xA9", std::nullopt},            // its bytes C3 A9 would read as UTF-8
        {"\xC3\x83\xC2\xA9\xC3\xA9", "\xC3\xA9\xE9"},  // with a byte that is not, they read back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(as_latin1(c.text), c.latin1);
        if (c.latin1) {
            EXPECT_EQ(as_utf8(*c.latin1), c.text) << "reads back as the same text";
        }
    }
}

// Every call that changes a control's state, whether made by the procedure or by the user's click,
// records a change. The last change recorded names that control's window.
TEST_F(ControlsTest, EveryStateChangeTellsTheBackend) {
    struct Case {
        const char* name;
        int id;
        std::function<void(HWND)> change;
    };
    const Case cases[] = {
        {"text", EDIT, [](HWND d) { set_item_text(d, EDIT, "x"); }},
        {"selection", EDIT, [](HWND d) { select_item_text(d, EDIT, 0, -1); }},
        {"limit", EDIT, [](HWND d) { limit_item_text(d, EDIT, 3); }},
        {"check", CHECK, [](HWND d) { check_button(d, CHECK, true); }},
        {"radio", RADIO_B, [](HWND d) { check_radio_button(d, RADIO_A, RADIO_B, RADIO_B); }},
        {"scroll range", SCROLL, [](HWND d) { set_scroll_range(d, SCROLL, 1, 9, false); }},
        {"scroll position", SCROLL, [](HWND d) { set_scroll_pos(d, SCROLL, 4, true); }},
        {"list entry", LIST, [](HWND d) { list_add(d, LIST, "a"); }},
        {"list selection", LIST, [](HWND d) { list_set_selection(d, LIST, 0); }},
        {"list reset", LIST, [](HWND d) { list_reset(d, LIST); }},
        {"enabling", IDOK, [](HWND d) { enable_window(dialog_item(d, IDOK), false); }},
        {"auto check by the user", AUTO_CHECK, [](HWND d) { headless::click(d, AUTO_CHECK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes are cleared before each case, so the check sees only what that case recorded.
        headless::clear_changes();
        c.change(dialog);
        ASSERT_FALSE(headless::changes().empty());
        // Only the last recorded change is checked, so any earlier ones may concern other windows.
        EXPECT_EQ(headless::changes().back().window, dialog_item(dialog, c.id));
    }
}

}  // namespace
