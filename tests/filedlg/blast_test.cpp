// Blast Database: the report of what the lock byte held, the byte left 0, and
// files that cannot be catalogues left alone.
#include "file_dialog_fixture.h"
#include "resources/menu_ids.h"

namespace {

// Each case writes the schema image with byte 1 replaced by the lock byte, blasts it, and checks
// the exact report text and that byte 1 is now 0.
TEST_F(FileDialogScenario, BlastReportsWhatItFoundAndClearsTheLockByte) {
    // 244 characters of file name. Quoted twice in the report, it makes 492 characters of name
    // alone.
    const std::string long_name =
        std::string(240, 'b') + ".rel";  // the report passes 256 characters
    struct Case {
        std::string file;
        std::uint8_t lock_byte;
        const char* found;
    };
    const Case cases[] = {
        {"albums.rel", 0x45, " had 5 users\n and a temporary lock\n"},
        {"albums.rel", 0x01, " had 1 user\n"},
        {"albums.rel", 0x00, " had 0 users\n"},
        {"albums.rel", 0xC2, " had 2 users\n, a temp lock, and an exclusive lock\n"},
        {"albums.rel", 0x80, " had 0 users\n and an exclusive lock\n"},
        {long_name, 0x03, " had 3 users\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = image();
        // Byte 1 of the image is the lock byte, the only byte that Blast is expected to change.
        bytes[1] = c.lock_byte;
        scratch_.write(c.file, bytes);
        then_type_and_choose(BLAST_NAME, c.file);
        headless::choose_menu_item(main_, CMD_BLAST);

        const std::string name = "'" + c.file + "'";
        // The report quotes the name, states the user count (singular for 1) and any locks, then
        // repeats the name with the success line.
        EXPECT_EQ(last_box().text, name + c.found + name + " blasted successfully.\n");
        EXPECT_EQ(last_box().caption, "Blast Database");
        EXPECT_EQ(last_box().style, MB_ICONEXCLAMATION);
        bytes[1] = 0x00;
        // Expected bytes are the written image with byte 1 zeroed, so any other changed byte fails
        // the comparison.
        EXPECT_EQ(scratch_.read(c.file), bytes) << "only the lock byte changes";
    }
}

// Each file must keep its bytes exactly, and the message must start with its reason and say that
// nothing was changed.
TEST_F(FileDialogScenario, BlastLeavesAFileThatCannotBeACatalogueUntouched) {
    struct Case {
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"hello, world", "'odd.rel' is not a catalogue"},
        {"(defun albums (shelf)\n  (length shelf))\n", "'odd.rel' is not a catalogue"},
        {"(", "'odd.rel' is too short to be a catalogue"},
        {"", "'odd.rel' is too short to be a catalogue"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes(c.content.begin(), c.content.end());
        scratch_.write("odd.rel", bytes);
        then_type_and_choose(BLAST_NAME, "odd");
        headless::choose_menu_item(main_, CMD_BLAST);
        // rfind at position 0 matches only when the message begins with the reason.
        EXPECT_EQ(last_box().text.rfind(c.reason, 0), 0u) << last_box().text;
        EXPECT_NE(last_box().text.find("nothing was changed"), std::string::npos);
        EXPECT_EQ(scratch_.read("odd.rel"), bytes);
    }
}

// The typed name is completed with ".rel" before it is opened. Blasting a file that does not exist
// must not create it.
TEST_F(FileDialogScenario, BlastOfAMissingFileSaysSo) {
    then_type_and_choose(BLAST_NAME, "nothere");
    headless::choose_menu_item(main_, CMD_BLAST);
    EXPECT_EQ(last_box().text, "Cannot open file nothere.rel\nNo such file or directory.");
    EXPECT_EQ(last_box().caption, "Blast Database");
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "nothere.rel"));
}

}  // namespace
