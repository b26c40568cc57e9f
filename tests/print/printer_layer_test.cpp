// The window layer's printing: drivers found by file name only in the system
// directory, and the escapes of a job on a printer device context.
#include <gtest/gtest.h>

#include "platform/headless/print_jobs.h"
#include "platform/printer.h"

namespace {

// The driver paths below are built from the layer's own system directory, since drivers are only
// found there.
std::string system_directory() {
    char buffer[128];
    get_system_directory(buffer, sizeof buffer);
    return buffer;
}

struct LoadCase {
    const char* name;
    std::string file;
    bool loads;
};

class LoadLibrary : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadLibrary, FindsOnlyBuiltInDriversInTheSystemDirectory) {
    HMODULE module = load_library(GetParam().file);
    // A handle below FIRST_MODULE_HANDLE counts as a failed load. Looking up the setup entry
    // through such a handle must give null, so both checks agree with loads.
    EXPECT_EQ(module >= FIRST_MODULE_HANDLE, GetParam().loads) << GetParam().file;
    EXPECT_EQ(get_proc_address(module, "ExtDeviceMode") != nullptr, GetParam().loads);
}

// Either path separator is accepted and the case of the file name does not matter. The name needs
// the .DRV extension, must name a driver the layer knows (PDF or QUEUE here), and must lie
// directly in the system directory. Another directory, a path through "..", or an empty name
// fails.
INSTANTIATE_TEST_SUITE_P(
    Names, LoadLibrary,
    ::testing::Values(LoadCase{"Pdf", system_directory() + "/PDF.DRV", true},
                      LoadCase{"QueueAnyCase", system_directory() + "\\queue.drv", true},
                      LoadCase{"Unknown", system_directory() + "/HPPCL.DRV", false},
                      LoadCase{"NoExtension", system_directory() + "/PDF", false},
                      LoadCase{"OtherDirectory", "/tmp/PDF.DRV", false},
                      LoadCase{"Climbing", system_directory() + "/../system/PDF.DRV", false},
                      LoadCase{"Empty", "", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GetProcAddress, KnowsOnlyTheSetupEntry) {
    HMODULE pdf = load_library(system_directory() + "/PDF.DRV");
    // The entry name is matched without regard to case. Any other name, or a handle that is a load
    // failure code, yields null.
    EXPECT_NE(get_proc_address(pdf, "extdevicemode"), nullptr);
    EXPECT_EQ(get_proc_address(pdf, "DeviceMode"), nullptr);
    EXPECT_EQ(get_proc_address(LOAD_FILE_NOT_FOUND, "ExtDeviceMode"), nullptr);
}

TEST(SetupEntry, PromptsOnlyWithDmPrompt) {
    headless::clear_printing();
    HMODULE pdf = load_library(system_directory() + "/PDF.DRV");
    ExtDeviceModeProc entry = get_proc_address(pdf, "ExtDeviceMode");
    std::uint8_t mode[64] = {};
    // DM_COPY alone returns -1 and shows nothing. Only DM_PROMPT shows the driver's dialog, and
    // the call then returns the answer queued for it.
    EXPECT_EQ(entry(nullptr, pdf, mode, "Dev", "out.pdf", nullptr, {}, DM_COPY), -1);
    EXPECT_TRUE(headless::printer_prompts().empty());
    headless::answer_next_printer_prompt(IDCANCEL);
    EXPECT_EQ(entry(nullptr, pdf, mode, "Dev", "out.pdf", nullptr, {}, DM_PROMPT), IDCANCEL);
    ASSERT_EQ(headless::printer_prompts().size(), 1u);
    EXPECT_EQ(headless::printer_prompts()[0].printer.device, "Dev");
    headless::clear_printing();
}

// A job on a fresh headless PDF printer; abort_answers are what the abort
// procedure answers, call by call.
class PrinterJob : public ::testing::Test {
  protected:
    // Records are cleared first so that the job under test is the first recorded one, which job()
    // reads.
    void SetUp() override {
        headless::clear_printing();
        abort_calls = 0;
        dc = create_dc("pdf", "Dev", "out.pdf", nullptr);
        ASSERT_NE(dc, nullptr);
    }
    void TearDown() override {
        delete_dc(dc);
        headless::clear_printing();
    }
    const headless::RecordedJob& job() const { return headless::print_jobs().at(0); }

    // The first call answers 1 and every later call answers 0. The count is static because an
    // abort procedure is a plain function with no object to hold state.
    static int counting_abort(HDC, int) { return ++abort_calls < 2 ? 1 : 0; }

    static inline int abort_calls = 0;
    HDC dc = nullptr;
};

TEST_F(PrinterJob, EachFrameIsAPageAndEndDocCompletesTheJob) {
    // Before STARTDOC there is no job, so NEWFRAME fails and the text drawn next lands on no page.
    // The first page therefore holds only "one".
    EXPECT_EQ(escape(dc, NEWFRAME), SP_ERROR) << "no job before STARTDOC";
    text_out(dc, 0, 0, "before the job");
    ASSERT_EQ(escape(dc, STARTDOC, "Doc"), 1);
    text_out(dc, 30, 135, "one");
    EXPECT_EQ(escape(dc, NEWFRAME), 1);
    text_out(dc, 30, 135, "two");
    EXPECT_EQ(escape(dc, NEWFRAME), 1);
    EXPECT_EQ(escape(dc, ENDDOC), 1);

    EXPECT_EQ(job().document, "Doc");
    EXPECT_EQ(job().outcome, headless::JobOutcome::finished);
    ASSERT_EQ(job().pages.size(), 2u);
    ASSERT_EQ(job().pages[0].size(), 1u);
    EXPECT_EQ(job().pages[0][0].text.text, "one");
    EXPECT_EQ(job().pages[1][0].text.text, "two");
}

TEST_F(PrinterJob, AbortProcedureAnsweringZeroCancelsTheJob) {
    ASSERT_EQ(escape(dc, SETABORTPROC, counting_abort), 1);
    ASSERT_EQ(escape(dc, STARTDOC, "Doc"), 1);
    // The first NEWFRAME asks the procedure once and gets 1. The second asks again, gets 0 and
    // cancels the job. After that every escape answers SP_APPABORT without calling the procedure,
    // which leaves the count at 2.
    EXPECT_EQ(escape(dc, NEWFRAME), 1);
    EXPECT_EQ(escape(dc, NEWFRAME), SP_APPABORT);
    EXPECT_EQ(escape(dc, NEWFRAME), SP_APPABORT);
    EXPECT_EQ(escape(dc, ENDDOC), SP_APPABORT);
    EXPECT_EQ(abort_calls, 2) << "a cancelled job asks no more";
    EXPECT_EQ(job().outcome, headless::JobOutcome::cancelled);
    EXPECT_TRUE(job().pages.empty());
}

TEST_F(PrinterJob, DeletingTheContextOfAnUnfinishedJobCancelsIt) {
    ASSERT_EQ(escape(dc, STARTDOC, "Doc"), 1);
    EXPECT_EQ(escape(dc, NEWFRAME), 1);
    EXPECT_TRUE(delete_dc(dc));
    // The context is gone, so TearDown must not delete it again.
    dc = nullptr;
    EXPECT_EQ(job().outcome, headless::JobOutcome::cancelled);
    EXPECT_TRUE(job().pages.empty());
}

TEST_F(PrinterJob, AFailingDeviceDropsTheJob) {
    ASSERT_EQ(escape(dc, STARTDOC, "Doc"), 1);
    headless::fail_printed_pages(true);
    // Once a page fails to print, later escapes of the job also fail and the job ends cancelled.
    EXPECT_EQ(escape(dc, NEWFRAME), SP_ERROR);
    EXPECT_EQ(escape(dc, ENDDOC), SP_ERROR);
    EXPECT_EQ(job().outcome, headless::JobOutcome::cancelled);
}

TEST(PrinterDc, NeedsAKnownDriverAndAnExistingQueue) {
    headless::clear_printing();
    // An unknown driver gives no context, and the QUEUE driver needs a default queue to exist. A
    // context can be deleted only once, and an escape on a null context fails.
    EXPECT_EQ(create_dc("NOSUCH", "Dev", "LPT1:", nullptr), nullptr);
    EXPECT_EQ(create_dc("QUEUE", "Office", "SPOOL:", nullptr), nullptr) << "no queue yet";
    headless::set_default_print_queue("Office");
    HDC dc = create_dc("QUEUE", "Office", "SPOOL:", nullptr);
    EXPECT_NE(dc, nullptr);
    EXPECT_TRUE(delete_dc(dc));
    EXPECT_FALSE(delete_dc(dc));
    EXPECT_EQ(escape(nullptr, STARTDOC, "Doc"), SP_ERROR);
    headless::clear_printing();
}

}  // namespace
