// The built-in menu and dialog templates, checked for what the code relies
// on: every control id a procedure uses exists in its template with the class
// the procedure treats it as, no template repeats an id, every command the
// main window runs is an item of its menu, and the few texts the procedures
// fill in or look up are there.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "browse/query_controls.h"
#include "platform/messages.h"
#include "platform/templates.h"
#include "resources/about_ids.h"
#include "resources/file_dialog_ids.h"
#include "resources/find_ids.h"
#include "resources/menu_ids.h"
#include "resources/progress_ids.h"
#include "resources/query_ids.h"

namespace {

// Short aliases keep the table in uses_of_the_code to one row per control, each naming the
// ControlClass value a procedure expects for that id.
constexpr auto EDIT = ControlClass::edit;
constexpr auto TEXT = ControlClass::static_text;
constexpr auto BUTTON = ControlClass::button;
constexpr auto LIST = ControlClass::list_box;
constexpr auto COMBO = ControlClass::combo_box;
constexpr auto SCROLL = ControlClass::scroll_bar;

// Installs the resources before the lookup, so any test can call it first; a missing template is
// reported with its name, and the test goes on with a default-constructed DialogTemplate.
DialogTemplate loaded(const char* name) {
    install_albumry_resources();
    std::optional<DialogTemplate> dialog = find_dialog_template(name);
    EXPECT_TRUE(dialog) << name;
    return dialog.value_or(DialogTemplate{});
}

struct Used {
    int id;
    ControlClass control_class;
};

struct TemplateUse {
    const char* name;
    std::vector<Used> controls;
};

// Lists, per template name, the ids the code addresses and the class each is treated as; the five
// file dialogs share one layout offset by their own base, and the Search list is the fixed
// controls plus the style and media buttons.
std::vector<TemplateUse> uses_of_the_code() {
    std::vector<Used> query = {
        {QUERY_TITLE, EDIT},     {QUERY_ARTIST, EDIT},       {QUERY_LABEL, EDIT},
        {QUERY_REFERENCE, EDIT}, {QUERY_DATE, EDIT},         {QUERY_COMMENTS, EDIT},
        {QUERY_TRACKS, EDIT},    {QUERY_SCROLL_BAR, SCROLL}, {QUERY_FIND, BUTTON},
        {QUERY_ADD, BUTTON},     {QUERY_UPDATE, BUTTON},     {QUERY_DELETE, BUTTON},
        {QUERY_SUSPEND, BUTTON}, {MEDIA_OTHER, BUTTON},
    };
    // The style and media buttons are added both from their tables and from their FIRST..LAST
    // ranges, so an id in either that the Search template lacks, or holds with another class,
    // fails.
    for (const CodedButton& box : STYLE_BOXES) query.push_back({box.id, BUTTON});
    for (const CodedButton& button : MEDIA_BUTTONS) query.push_back({button.id, BUTTON});
    for (int id = FIRST_STYLE_BOX; id <= LAST_STYLE_BOX; ++id) query.push_back({id, BUTTON});
    for (int id = FIRST_MEDIA_BUTTON; id <= LAST_MEDIA_BUTTON; ++id) query.push_back({id, BUTTON});

    std::vector<TemplateUse> uses = {
        {"Search", query},
        {"Find",
         {{FIND_TITLE, EDIT},
          {FIND_ARTIST, EDIT},
          {FIND_LABEL, EDIT},
          {FIND_REFERENCE, EDIT},
          {FIND_DATE, EDIT},
          {FIND_COMMENTS, EDIT},
          {FIND_TRACKS, EDIT},
          {FIND_STYLE_LIST, COMBO},
          {FIND_MEDIA_LIST, COMBO},
          {FIND_FIND, BUTTON},
          {FIND_CANCEL, BUTTON}}},
        {"Archiveout",
         {{EXPORT_ALBUM_NUMBER, TEXT}, {EXPORT_ARCHIVE_NAME, TEXT}, {EXPORT_CANCEL, BUTTON}}},
        {"ArchiveIn",
         {{IMPORT_NUMBER_LABEL, TEXT},
          {IMPORT_ALBUM_NUMBER, TEXT},
          {IMPORT_ARCHIVE_NAME, TEXT},
          {IMPORT_CANCEL, BUTTON}}},
        {"CsvOut",
         {{EXPORT_ALBUM_NUMBER, TEXT}, {EXPORT_ARCHIVE_NAME, TEXT}, {EXPORT_CANCEL, BUTTON}}},
        {"CsvIn",
         {{IMPORT_NUMBER_LABEL, TEXT},
          {IMPORT_ALBUM_NUMBER, TEXT},
          {IMPORT_ARCHIVE_NAME, TEXT},
          {IMPORT_CANCEL, BUTTON}}},
        {"PrintStop", {{PRINT_PAGE_TEXT, TEXT}, {IDCANCEL, BUTTON}}},
        {"AboutBox",
         {{ABOUT_VERSION_LINE, TEXT},
          {ABOUT_PROCESSOR_LINE, TEXT},
          {ABOUT_MODE_LINE, TEXT},
          {IDOK, BUTTON}}},
    };
    // Each file dialog's name box, directory line and file list sit at its base plus a shared
    // offset, e.g. the CSV File name box is CSV_DIALOG_BASE + NAME_BOX; OK and Cancel use the
    // common ids in all five.
    const struct {
        const char* name;
        int base;
    } file_dialogs[] = {{"Open", OPEN_DIALOG_BASE},
                        {"CREATE", CREATE_DIALOG_BASE},
                        {"BLAST", BLAST_DIALOG_BASE},
                        {"Archive", ARCHIVE_DIALOG_BASE},
                        {"CsvFile", CSV_DIALOG_BASE}};
    for (const auto& dialog : file_dialogs) {
        uses.push_back({dialog.name,
                        {{dialog.base + NAME_BOX, EDIT},
                         {dialog.base + DIRECTORY_LINE, TEXT},
                         {dialog.base + FILE_LIST, LIST},
                         {IDOK, BUTTON},
                         {IDCANCEL, BUTTON}}});
    }
    return uses;
}

TEST(DialogTemplates, EveryIdTheCodeUsesIsThereWithItsClass) {
    for (const TemplateUse& use : uses_of_the_code()) {
        const DialogTemplate dialog = loaded(use.name);
        for (const Used& used : use.controls) {
            SCOPED_TRACE(std::string(use.name) + " id " + std::to_string(used.id));
            // Counting every match instead of stopping at the first catches an id placed twice as
            // well as one missing: exactly one control must carry it, and each control carrying it
            // must have the expected class.
            int found = 0;
            for (const ControlTemplate& control : dialog.controls) {
                if (control.id != used.id) continue;
                ++found;
                EXPECT_EQ(control.control_class, used.control_class);
            }
            EXPECT_EQ(found, 1);
        }
    }
}

// These are the thirteen templates of uses_of_the_code; the set of ids seen so far makes a second
// control with the same id fail with the template's name.
TEST(DialogTemplates, NoTemplateRepeatsAnId) {
    for (const char* name :
         {"Search", "Find", "Open", "CREATE", "BLAST", "Archive", "CsvFile", "Archiveout",
          "ArchiveIn", "CsvOut", "CsvIn", "PrintStop", "AboutBox"}) {
        std::set<int> ids;
        for (const ControlTemplate& control : loaded(name).controls) {
            if (control.id == -1) continue;  // static texts nobody addresses
            // insert().second is false when the id was already in the set, which is the repeat
            // being reported.
            EXPECT_TRUE(ids.insert(control.id).second) << name << " repeats id " << control.id;
        }
    }
}

// The query dialog's caption slot is written over with the catalogue's name:
// it must hold exactly the 28 characters of the placeholder.
TEST(DialogTemplates, TheQueryCaptionSlotHoldsThePlaceholder) {
    EXPECT_EQ(loaded("Search").caption, "Open Database - xxxxxxxx.xxx");
}

// The ids of every item of a menu and of its popups.
void collect_ids(const MenuItemTemplate& item, std::multiset<int>& ids) {
    // Items with id 0 are left out, so only command items are counted; children are walked depth
    // first, so commands in nested popups count too.
    if (item.id != 0) ids.insert(item.id);
    for (const MenuItemTemplate& child : item.children) collect_ids(child, ids);
}

TEST(MenuTemplate, EveryCommandIsAnItemOnce) {
    install_albumry_resources();
    const std::optional<MenuTemplate> menu = find_menu_template("AYMenu");
    ASSERT_TRUE(menu);
    // A multiset rather than a set, so a command placed in two popups shows up as a count of 2.
    std::multiset<int> ids;
    for (const MenuItemTemplate& popup : menu->items) collect_ids(popup, ids);
    for (int command : {CMD_ABOUT, CMD_EXIT, CMD_OPEN, CMD_EXPORT, CMD_IMPORT, CMD_EXPORT_CSV,
                        CMD_IMPORT_CSV, CMD_CLOSE, CMD_CREATE, CMD_QUERY, CMD_SETUP_PRINTER,
                        CMD_PRINT, CMD_BLAST, CMD_INDEX_BY_ARTIST, CMD_INDEX_BY_TITLE,
                        CMD_HELP_INDEX, CMD_HELP_KEYBOARD, CMD_HELP_ON_HELP}) {
        // Each listed command must appear exactly once across all popups: one left out of the menu
        // and one repeated both fail here.
        EXPECT_EQ(ids.count(command), 1u) << "command " << command;
    }
    // The backspace puts the Help popup at the right end of the menu bar.
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[2].text, "\b&Help");
}

}  // namespace
