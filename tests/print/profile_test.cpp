// Reading the profile: sections and keys, blanks and comments, the buffer's
// size, and the default printer the layer answers when the file names none.
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "platform/headless/print_jobs.h"
#include "print_fixture.h"

namespace {

class Profile : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::clear_printing();
        // The last argument overwrites any earlier value. The file is only written by tests that
        // need it, so a test that writes nothing reads a missing file.
        setenv("ALBUMRY_PROFILE", (scratch_ / "win.ini").c_str(), 1);
    }
    void TearDown() override {
        // Unsetting the variable keeps later tests from reading this test's profile.
        unsetenv("ALBUMRY_PROFILE");
        headless::clear_printing();
    }

    std::string lookup(const char* section, const char* key, int size = 64) const {
        std::vector<char> buffer(static_cast<std::size_t>(size));
        // "(default)" marks that no value was found. The count returned must equal the length of
        // the string written, terminator excluded.
        int count = get_profile_string(section, key, "(default)", buffer.data(), size);
        EXPECT_EQ(count, static_cast<int>(std::strlen(buffer.data())));
        return buffer.data();
    }

    ScratchFolder scratch_;
};

struct LookupCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

class Lookup : public Profile, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, FindsTheValue) {
    scratch_.write("win.ini", GetParam().file);
    EXPECT_EQ(lookup(GetParam().section, GetParam().key), GetParam().expected);
}

// Section and key names match in any case, and blanks and a CRLF ending are trimmed. Lines
// starting with ; or # are skipped, and the first matching key wins. A key counts only in its own
// section, and only the first = splits the key from its value.
INSTANTIATE_TEST_SUITE_P(
    Files, Lookup,
    ::testing::Values(
        LookupCase{"Plain", "[ports]\nLPT1:=\n[intl]\nsCountry=Ireland\n", "intl", "sCountry",
                   "Ireland"},
        LookupCase{"CaseOfNamesDoesNotMatter", "[INTL]\nSCOUNTRY=Ireland\n", "Intl", "sCountry",
                   "Ireland"},
        LookupCase{"BlanksAndCrLf", "  [ intl ]  \r\n  sCountry =  Ireland  \r\n", "intl",
                   "sCountry", "Ireland"},
        LookupCase{"CommentsSkipped", "[intl]\n;sCountry=Wales\n# sCountry=Wales\nsCountry=Eire\n",
                   "intl", "sCountry", "Eire"},
        LookupCase{"FirstOneWins", "[intl]\nsCountry=Eire\nsCountry=Wales\n", "intl", "sCountry",
                   "Eire"},
        LookupCase{"OnlyInItsSection", "[other]\nsCountry=Wales\n[intl]\niDate=1\n", "intl",
                   "sCountry", "(default)"},
        LookupCase{"EqualsInTheValue", "[intl]\nsCountry=a=b\n", "intl", "sCountry", "a=b"},
        LookupCase{"Empty", "", "intl", "sCountry", "(default)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Profile, TheValueIsCutToTheBuffer) {
    scratch_.write("win.ini", "[windows]\ndevice=" + std::string(80, 'd') + "\n");
    // A buffer of size n keeps n - 1 characters plus the terminator: 63 of the 80 for size 64, and
    // 4 for size 5.
    EXPECT_EQ(lookup("windows", "device"), std::string(63, 'd'));
    EXPECT_EQ(lookup("windows", "device", 5), "dddd");
}

TEST_F(Profile, WithoutADevicePrinterTheSystemsDefaultIsAnswered) {
    scratch_.write("win.ini", "[windows]\ndevice=\n");
    // An empty device value makes the layer answer the system's default printer, in the same
    // device,driver,port form the profile uses. Any other section still gets the caller's default.
    EXPECT_EQ(lookup("Windows", "device"), "PDF File,PDF,FILE:");
    headless::set_default_print_queue("Office_Laser");
    EXPECT_EQ(lookup("Windows", "device"), "Office_Laser,QUEUE,SPOOL:");
    EXPECT_EQ(lookup("Other", "device"), "(default)") << "only the default printer is answered";
}

TEST_F(Profile, AMissingFileReadsAsEmpty) {
    EXPECT_EQ(lookup("intl", "sCountry"), "(default)");
}

// ALBUMRY_PROFILE is used as given. Without it the path is XDG_CONFIG_HOME/albumry/win.ini, and
// without that HOME/.config/albumry/win.ini.
TEST(ProfilePath, ComesFromTheEnvironment) {
    const char* home = std::getenv("HOME");
    const std::string saved_home = home != nullptr ? home : "";
    setenv("ALBUMRY_PROFILE", "/tmp/given.ini", 1);
    EXPECT_EQ(profile_path(), "/tmp/given.ini");
    unsetenv("ALBUMRY_PROFILE");
    setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
    EXPECT_EQ(profile_path(), "/tmp/config/albumry/win.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(profile_path(), "/home/someone/.config/albumry/win.ini");
    setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
