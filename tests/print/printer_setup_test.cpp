// Setup Printer: the profile's default printer taken apart, the driver found by
// name, its setup dialog for the device, and what the listing keeps of it.
#include "print_fixture.h"

namespace {

// The longest name a print queue may have: 127 characters.
constexpr char LONGEST_QUEUE_NAME[] =
    "Second_floor_colour_laser_in_the_north_wing_beside_the_stairs_for_posters_and_pr"
    "oofs_of_record_sleeves_and_catalogue_pagesxxxxx";
// 127 characters plus the terminator make 128 bytes, so the name sits exactly at the limit.
static_assert(sizeof LONGEST_QUEUE_NAME == 128);

struct SetupCase {
    const char* name;
    const char* profile;  // the whole win.ini
    const char* queue;    // the system's default print queue, "" for none
    // The device, driver and port names the setup must store, either as written in the profile or
    // as answered for the default printer.
    PrinterNames expected;
    PrinterDriver driver;
};

class Setup : public PrintScenario, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(Setup, FindsTheNamesAndShowsTheDriversDialogForTheDevice) {
    const SetupCase& c = GetParam();
    write_profile(c.profile);
    headless::set_default_print_queue(c.queue);
    open_catalogue({});
    choose(CMD_SETUP_PRINTER);

    // Setup stores the three names as parsed and keeps the driver's setup entry. It shows the
    // driver's dialog once, owned by the main window, for that device and port.
    EXPECT_EQ(printer_device, c.expected.device);
    EXPECT_EQ(printer_driver, c.expected.driver);
    EXPECT_EQ(printer_port, c.expected.port);
    EXPECT_NE(device_mode_entry, nullptr);
    ASSERT_EQ(headless::printer_prompts().size(), 1u);
    const headless::RecordedPrompt& prompt = headless::printer_prompts()[0];
    EXPECT_EQ(prompt.owner, main_);
    EXPECT_EQ(prompt.printer.driver, c.driver);
    EXPECT_EQ(prompt.printer.device, c.expected.device);
    EXPECT_EQ(prompt.printer.port, c.expected.port);
    EXPECT_TRUE(headless::shown_boxes().empty());
}

// Empty fields between doubled commas are skipped. Section and key names match in any case, and
// blanks around each name are dropped. The driver name keeps its case, yet "pdf" still picks the
// PDF driver. With no device named and no queue, the default is "PDF File,PDF,FILE:". With a
// queue, the device is the queue's name with QUEUE and SPOOL:, even at 127 characters.
INSTANTIATE_TEST_SUITE_P(
    Profiles, Setup,
    ::testing::Values(SetupCase{"ThreeParts",
                                "[windows]\ndevice=Office Laser,PDF,out.pdf\n",
                                "",
                                {"Office Laser", "PDF", "out.pdf"},
                                PrinterDriver::pdf},
                      SetupCase{"DoubledCommas",
                                "[windows]\ndevice=,,Office Laser,,PDF,,out.pdf\n",
                                "",
                                {"Office Laser", "PDF", "out.pdf"},
                                PrinterDriver::pdf},
                      SetupCase{"BlanksAndLowerCase",
                                "[Windows]\nDevice = Office Laser , pdf , out.pdf\n",
                                "",
                                {"Office Laser", "pdf", "out.pdf"},
                                PrinterDriver::pdf},
                      SetupCase{"NoPrinterNamedAndNoQueue",
                                "[windows]\nload=\n",
                                "",
                                {"PDF File", "PDF", "FILE:"},
                                PrinterDriver::pdf},
                      SetupCase{"NoProfileButAQueue",
                                "",
                                "Office",
                                {"Office", "QUEUE", "SPOOL:"},
                                PrinterDriver::queue},
                      SetupCase{"AQueueWithTheLongestName",
                                "",
                                LONGEST_QUEUE_NAME,
                                {LONGEST_QUEUE_NAME, "QUEUE", "SPOOL:"},
                                PrinterDriver::queue}),
    [](const auto& row) { return std::string(row.param.name); });

struct FailureCase {
    const char* name;
    const char* device_value;
    PrinterNames expected;
};

class UnloadableDriver : public PrintScenario, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UnloadableDriver, SaysSoAndKeepsTheNames) {
    const FailureCase& c = GetParam();
    write_profile(std::string("[windows]\ndevice=") + c.device_value + "\n");
    open_catalogue({});
    choose(CMD_SETUP_PRINTER);

    // A driver that cannot be loaded shows one plain Error box and no setup dialog. It leaves no
    // setup entry and a module handle below FIRST_MODULE_HANDLE, yet keeps the names read from the
    // profile.
    ASSERT_EQ(headless::shown_boxes().size(), 1u);
    EXPECT_EQ(headless::shown_boxes()[0].text, "Could not load defined driver file.");
    EXPECT_EQ(headless::shown_boxes()[0].caption, "Error");
    EXPECT_EQ(headless::shown_boxes()[0].style, MB_OK);
    EXPECT_TRUE(headless::printer_prompts().empty());
    EXPECT_EQ(device_mode_entry, nullptr);
    EXPECT_LT(printer_driver_module, FIRST_MODULE_HANDLE);
    EXPECT_EQ(printer_device, c.expected.device);
    EXPECT_EQ(printer_driver, c.expected.driver);
    EXPECT_EQ(printer_port, c.expected.port);
}

// A value naming only the device leaves driver and port empty. A driver name with a directory is
// not loaded, since drivers are only found by file name in the system directory.
INSTANTIATE_TEST_SUITE_P(
    Profiles, UnloadableDriver,
    ::testing::Values(
        FailureCase{"UnknownDriver", "Office,NOSUCH,LPT1:", {"Office", "NOSUCH", "LPT1:"}},
        FailureCase{"DeviceOnly", "Office", {"Office", "", ""}},
        FailureCase{"DriverWithADirectory", "Office,../PDF,x.pdf", {"Office", "../PDF", "x.pdf"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Each Setup Printer and each Print reads the profile afresh: a changed output
// file is the one shown and written, and the old one is never written again.
struct ProfileStep {
    int command;               // CMD_SETUP_PRINTER or CMD_PRINT
    const char* device_value;  // the profile's device line before it
};

// Only the device and the file of each job are compared, so the driver names in printed are left
// empty. prompted_ports lists one port per setup dialog shown.
struct ChangedProfileCase {
    const char* name;
    std::vector<ProfileStep> steps;
    std::vector<std::string> prompted_ports;  // the setup dialogs, in order
    std::vector<PrinterNames> printed;        // each job's device and file
};

class ChangedProfile : public PrintScenario,
                       public ::testing::WithParamInterface<ChangedProfileCase> {};

TEST_P(ChangedProfile, EachSetupAndEachPrintUseTheProfileOfTheMoment) {
    const ChangedProfileCase& c = GetParam();
    open_catalogue(numbered_albums(3));
    for (const ProfileStep& step : c.steps) {
        // The profile is rewritten before every command, so each command sees the device line of
        // its own step.
        write_profile(std::string("[windows]\ndevice=") + step.device_value + "\n");
        choose(step.command);
    }
    std::vector<std::string> prompted;
    for (const headless::RecordedPrompt& prompt : headless::printer_prompts()) {
        prompted.push_back(prompt.printer.port);
    }
    EXPECT_EQ(prompted, c.prompted_ports);
    ASSERT_EQ(headless::print_jobs().size(), c.printed.size());
    for (std::size_t k = 0; k < c.printed.size(); ++k) {
        const headless::RecordedJob& job = headless::print_jobs()[k];
        EXPECT_EQ(job.printer.device, c.printed[k].device) << "job " << k;
        EXPECT_EQ(job.file, c.printed[k].port) << "job " << k;
        EXPECT_EQ(job.outcome, headless::JobOutcome::finished) << "job " << k;
    }
    EXPECT_TRUE(headless::shown_boxes().empty());
}

// A Print after a completed setup shows no new setup dialog, yet prints to the device and file the
// profile names at that moment. SetupThenPrint prompts once for out.pdf and prints third.pdf.
// PrintThenPrint prompts only on the first Print and then prints both files. A changed device name
// is printed under that name with no new prompt.
INSTANTIATE_TEST_SUITE_P(
    BetweenCommands, ChangedProfile,
    ::testing::Values(ChangedProfileCase{"SetupThenSetup",
                                         {{CMD_SETUP_PRINTER, "Listing,PDF,out.pdf"},
                                          {CMD_SETUP_PRINTER, "Listing,PDF,third.pdf"}},
                                         {"out.pdf", "third.pdf"},
                                         {}},
                      ChangedProfileCase{"SetupThenPrint",
                                         {{CMD_SETUP_PRINTER, "Listing,PDF,out.pdf"},
                                          {CMD_PRINT, "Listing,PDF,third.pdf"}},
                                         {"out.pdf"},
                                         {{"Listing", "", "third.pdf"}}},
                      ChangedProfileCase{
                          "PrintThenPrint",
                          {{CMD_PRINT, "Listing,PDF,out.pdf"},
                           {CMD_PRINT, "Listing,PDF,third.pdf"}},
                          {"out.pdf"},
                          {{"Listing", "", "out.pdf"}, {"Listing", "", "third.pdf"}}},
                      ChangedProfileCase{"PrintThenAnotherPrinter",
                                         {{CMD_SETUP_PRINTER, "Test PDF,PDF,listing.pdf"},
                                          {CMD_PRINT, "Other,PDF,other.pdf"}},
                                         {"listing.pdf"},
                                         {{"Other", "", "other.pdf"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The failed setup shows no dialog and leaves no setup entry, so the Print runs setup again with
// the new profile. Its dialog is the only one recorded, and the job finishes.
TEST_F(PrintScenario, AfterAFailedSetupTheListingTriesTheSetupAgain) {
    write_profile("[windows]\ndevice=Office,NOSUCH,LPT1:\n");
    open_catalogue({});
    choose(CMD_SETUP_PRINTER);
    write_profile("[windows]\ndevice=Test PDF,PDF,listing.pdf\n");
    choose(CMD_PRINT);

    EXPECT_EQ(headless::printer_prompts().size(), 1u);
    EXPECT_EQ(only_job().outcome, headless::JobOutcome::finished);
}

}  // namespace
