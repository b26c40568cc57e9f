// The rules that read a typed name or pattern, and the listing's matching.
#include "filedlg/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dir_list.h"

namespace {

// Each case gives the directory and pattern that split_path should produce. The cut falls just
// after the last '/' or ':', so the separator stays with the directory ("A:*.RLA" gives "A:").
// Text with no separator is all pattern, and "/" leaves an empty pattern.
TEST(FileNames, SplitPathCutsAfterTheLastSeparator) {
    struct Case {
        const char* text;
        const char* directory;
        const char* pattern;
    };
    const Case cases[] = {
        {"/data/albums/*.REL", "/data/albums/", "*.REL"},
        {"A:*.RLA", "A:", "*.RLA"},
        {"*.REL", "", "*.REL"},
        {"../*.db", "../", "*.db"},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start as "stale", so a case passes only if split_path overwrites each of
        // them, even with an empty string.
        std::string directory = "stale", pattern = "stale";
        split_path(c.text, directory, pattern);
        EXPECT_EQ(directory, c.directory) << c.text;
        EXPECT_EQ(pattern, c.pattern) << c.text;
    }
}

// The default is replaced only when the pattern has a dot and the text after its first dot holds
// no '*' or '?'. So "*", "*.*", "*.r?l" and "a.b*.c" all leave ".rel" in place.
TEST(FileNames, AdoptDefaultExtTakesOnlyAPlainExtension) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"*.db", ".db"},
        {"*.*", ".rel"},
        {"*.r?l", ".rel"},
        {"*", ".rel"},
        {"a.b*.c", ".rel"},             // the wildcard after the first dot counts
        {"*.catalogue", ".catalogue"},  // longer than the old five characters, kept whole
    };
    for (const Case& c : cases) {
        std::string default_ext = ".rel";
        adopt_default_ext(default_ext, c.pattern);
        EXPECT_EQ(default_ext, c.expected) << c.pattern;
    }
}

// The extension is appended only when the whole name has no dot anywhere, including the directory
// part. That is why "../albums" is left alone, and the 300-character name shows no length limit.
TEST(FileNames, AddDefaultExtOnlyToNamesWithoutADot) {
    const std::string long_name(300, 'n');
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"albums", "albums.rel"},           {"albums.db", "albums.db"},
        {"MY.DIR/ALBUMS", "MY.DIR/ALBUMS"},  // a dot in the directory part counts
        {"../albums", "../albums"},         {long_name, long_name + ".rel"},  // never cut
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        add_default_ext(name, ".rel");
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

// Matching covers the whole name: "*.rel" rejects "albums.rel.bak", '?' needs exactly one
// character, and "*.*" needs a literal dot. For "xxaybb", the first star takes "xx" and the second
// takes "yb" before the final 'b'. An empty pattern matches no non-empty name.
TEST(FileNames, PatternMatchingIsCaseInsensitiveWithStarAndQuestionMark) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.rel", "ALBUMS.REL", true},
        {"*.rel", "albums.rel.bak", false},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"*", "anything", true},
        {"*.*", "noext", false},
        {"*a*b", "xxaybb", true},
        {"*a*b", "xxaybc", false},
        {"[x].rel", "[X].REL", true},  // brackets are plain characters
        {"", "x", false},
    };
    // Both strings go onto the failure message, so a failing case names itself.
    for (const Case& c : cases) {
        EXPECT_EQ(pattern_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

}  // namespace
