// The built-in menu and dialog templates: every id, text, place and style the
// dialogs and the main window rely on.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/templates.h"

namespace {

struct Row {
    int id;
    ControlClass control_class;
    const char* text;
    int x, y, width, height;
    std::uint32_t style;
};

constexpr auto E = ControlClass::edit;
constexpr auto S = ControlClass::static_text;
constexpr auto B = ControlClass::button;

void expect_controls(const DialogTemplate& dialog, const std::vector<Row>& rows) {
    ASSERT_EQ(dialog.controls.size(), rows.size()) << dialog.name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlTemplate& c = dialog.controls[i];
        const Row& r = rows[i];
        SCOPED_TRACE(dialog.name + " control " + std::to_string(i) + " id " + std::to_string(r.id));
        EXPECT_EQ(c.id, r.id);
        EXPECT_EQ(c.control_class, r.control_class);
        EXPECT_EQ(c.text, r.text);
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
        EXPECT_EQ(c.width, r.width);
        EXPECT_EQ(c.height, r.height);
        EXPECT_EQ(c.style, r.style);
    }
}

DialogTemplate loaded(const char* name) {
    install_albumry_resources();
    std::optional<DialogTemplate> dialog = find_dialog_template(name);
    EXPECT_TRUE(dialog) << name;
    return dialog.value_or(DialogTemplate{});
}

TEST(DialogTemplates, QueryDialog) {
    const DialogTemplate d = loaded("Search");
    EXPECT_EQ(d.style, 0x90C800A0u);
    EXPECT_EQ(d.caption, "Open Database - xxxxxxxx.xxx");
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.width, d.height}),
              (std::vector<int>{20, 19, 266, 158}));
    expect_controls(d, {
                           {701, E, "", 31, 22, 123, 12, 0x50810000},
                           {702, S, "Title:", 3, 24, 27, 8, 0x50000002},
                           {703, S, "Artist:", 3, 38, 27, 8, 0x50000002},
                           {704, E, "", 31, 36, 123, 12, 0x50810000},
                           {705, E, "", 31, 50, 70, 12, 0x50810000},
                           {706, E, "", 104, 64, 50, 13, 0x50810000},
                           {707, S, "Label:", 3, 52, 27, 8, 0x50000002},
                           {708, S, "Reference:", 63, 66, 38, 8, 0x50000002},
                           {709, E, "", 31, 64, 32, 12, 0x50810000},
                           {710, S, "Date:", 3, 66, 27, 8, 0x50000002},
                           {712, B, "Find", 5, 135, 26, 14, 0x50010000},
                           {713, B, "Add", 34, 135, 24, 14, 0x50010000},
                           {714, B, " Update", 60, 135, 30, 14, 0x50010000},
                           {737, B, "Delete", 92, 135, 26, 14, 0x50010000},
                           {715, B, "Suspend", 120, 135, 32, 14, 0x50010000},
                           {738, ControlClass::scroll_bar, "", 156, 21, 11, 129, 0x50000001},
                           {716, B, "Musical Style", 169, 19, 92, 92, 0x50000007},
                           {718, B, "Rock", 173, 31, 28, 12, 0x50010002},
                           {719, B, "R and B", 220, 31, 38, 12, 0x50010002},
                           {720, B, "Folk", 173, 43, 28, 12, 0x50010002},
                           {721, B, "Jazz", 220, 43, 28, 12, 0x50010002},
                           {723, B, "Country", 173, 55, 42, 12, 0x50010002},
                           {725, B, "Show", 220, 55, 28, 12, 0x50010002},
                           {724, B, "Classical", 173, 67, 44, 12, 0x50010002},
                           {726, B, "Kids", 220, 67, 28, 12, 0x50010002},
                           {727, B, "Pop", 173, 80, 28, 12, 0x50010002},
                           {728, B, "Comedy", 220, 80, 35, 12, 0x50010002},
                           {729, B, "Word", 173, 93, 28, 12, 0x50010002},
                           {722, B, "Rap", 220, 93, 28, 12, 0x50010002},
                           {730, B, "Media", 169, 111, 92, 39, 0x50000007},
                           {731, B, "CD", 171, 122, 28, 12, 0x50010004},
                           {732, B, "Cass", 201, 122, 28, 12, 0x50010004},
                           {734, B, "R-R", 230, 122, 28, 12, 0x50010004},
                           {736, B, "Other", 171, 134, 28, 12, 0x50010004},
                           {733, B, "EP", 201, 134, 28, 12, 0x50010004},
                           {735, B, "LP", 230, 134, 26, 12, 0x50010004},
                           {740, S, "Comments:", 3, 80, 40, 8, 0x50000000},
                           {739, E, "", 31, 89, 123, 41, 0x50810044},
                           {742, S, "Tracks:", 105, 52, 23, 8, 0x50000000},
                           {741, E, "", 129, 50, 25, 12, 0x50810002},
                           {743, S, "Database Display", 69, 6, 132, 10, 0x50000001},
                       });
}

TEST(DialogTemplates, FindDialog) {
    const DialogTemplate d = loaded("Find");
    EXPECT_EQ(d.style, 0x90C800A0u);
    EXPECT_EQ(d.caption, "Search DataBase For Match");
    EXPECT_EQ((std::vector<int>{d.x, d.y, d.width, d.height}), (std::vector<int>{-1, 2, 266, 158}));
    constexpr auto C = ControlClass::combo_box;
    expect_controls(d, {
                           {301, E, "", 31, 22, 123, 12, 0x50810000},
                           {302, S, "Title:", 3, 24, 27, 8, 0x50000002},
                           {303, S, "Artist:", 3, 38, 27, 8, 0x50000002},
                           {304, E, "", 31, 36, 123, 12, 0x50810000},
                           {305, E, "", 31, 50, 70, 12, 0x50810000},
                           {306, E, "", 104, 64, 50, 14, 0x50810000},
                           {307, S, "Label:", 3, 52, 27, 8, 0x50000002},
                           {308, S, "Reference:", 65, 67, 38, 8, 0x50000002},
                           {309, E, "", 31, 64, 32, 12, 0x50810000},
                           {310, S, "Date:", 3, 66, 27, 8, 0x50000002},
                           {312, B, "Find", 33, 135, 54, 13, 0x50010000},
                           {315, B, "Cancel", 102, 135, 54, 13, 0x50010000},
                           {340, S, "Comments:", 3, 80, 40, 8, 0x50000000},
                           {339, E, "", 32, 90, 123, 41, 0x50810044},
                           {342, S, "Tracks:", 105, 52, 29, 8, 0x50000000},
                           {341, E, "", 129, 50, 25, 12, 0x50810000},
                           {343, S, "Database Search", 67, 3, 132, 10, 0x50000001},
                           {316, B, "Musical Style", 169, 19, 92, 52, 0x50000007},
                           {347, C, "", 172, 32, 86, 51, 0x50210303},
                           {330, B, "Media", 170, 80, 91, 52, 0x50010007},
                           {346, C, "", 173, 93, 85, 55, 0x50210303},
                       });
}

TEST(DialogTemplates, FileDialogsShareOneDesign) {
    const struct {
        const char* name;
        int x, y;
        const char* caption;
        const char* label;
        const char* button;
        int button_y;
        int base;
    } cases[] = {
        {"Open", 10, 10, "Open Record Database", "Open &Database Name:", "&Open", 60, 900},
        {"CREATE", 10, 10, "Create New Database", "Create &Database Name:", "&Create", 60, 930},
        {"BLAST", 13, 11, "Blast Database", "Blast &Database Name:", "&Blast", 59, 940},
        {"Archive", 10, 10, "Open Record Database Archive", "Open &Archive Name:", "&Open", 60,
         920},
    };
    for (const auto& c : cases) {
        const DialogTemplate d = loaded(c.name);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ((std::vector<int>{d.x, d.y, d.width, d.height}),
                  (std::vector<int>{c.x, c.y, 148, 112}));
        EXPECT_EQ(d.style & (WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
                  WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
        constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;
        expect_controls(d, {
                               {c.base, S, c.label, 4, 4, 101, 10, CHILD | WS_GROUP},
                               {c.base + 1, E, "", 4, 16, 100, 12,
                                CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
                               {c.base + 2, S, "&Files in", 4, 40, 32, 10, CHILD},
                               {c.base + 4, ControlClass::list_box, "", 4, 52, 70, 57,
                                CHILD | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
                               {c.base + 3, S, "", 40, 40, 100, 10, CHILD},
                               {IDOK, B, c.button, 87, c.button_y, 50, 14,
                                CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON},
                               {IDCANCEL, B, "Cancel", 87, 82, 50, 14, CHILD | WS_TABSTOP},
                           });
    }
}

TEST(DialogTemplates, ProgressPrintAndAboutDialogs) {
    constexpr std::uint32_t CHILD = WS_CHILD | WS_VISIBLE;
    const DialogTemplate out = loaded("Archiveout");
    EXPECT_EQ((std::vector<int>{out.x, out.y, out.width, out.height}),
              (std::vector<int>{36, 26, 231, 66}));
    EXPECT_EQ(out.style & WS_CAPTION, 0x00400000u) << "a dialog frame and no caption";
    expect_controls(out, {
                             {501, S, "Database Archive", 61, 6, 110, 9, CHILD | SS_CENTER},
                             {502, S, "Record - ", 88, 36, 32, 7, CHILD},
                             {503, S, "1", 122, 36, 16, 8, CHILD},
                             {504, S, "Writing File - ", 74, 23, 45, 11, CHILD},
                             {505, S, "Text", 122, 23, 109, 8, CHILD},
                             {506, B, "Cancel", 175, 46, 31, 14, CHILD | WS_TABSTOP},
                         });

    const DialogTemplate in = loaded("ArchiveIn");
    EXPECT_EQ((std::vector<int>{in.x, in.y, in.width, in.height}),
              (std::vector<int>{40, 27, 231, 66}));
    expect_controls(in, {
                            {511, S, "Database Archive", 61, 6, 110, 9, CHILD | SS_CENTER},
                            {512, S, "Inserting Record - ", 56, 36, 61, 11, CHILD},
                            {513, S, "1", 119, 36, 16, 8, CHILD},
                            {514, S, "Reading Archive -", 57, 24, 60, 11, CHILD},
                            {515, S, "Text", 118, 24, 109, 8, CHILD},
                            {516, B, "Cancel", 175, 46, 31, 14, CHILD | WS_TABSTOP},
                        });

    const DialogTemplate stop = loaded("PrintStop");
    EXPECT_EQ(stop.caption, "Albumry Listing - Print Active");
    EXPECT_EQ(stop.style & WS_SYSMENU, 0u);
    EXPECT_EQ((std::vector<int>{stop.x, stop.y, stop.width, stop.height}),
              (std::vector<int>{30, 50, 150, 56}));
    expect_controls(
        stop, {
                  {517, S, "Printing Page - ", 28, 7, 95, 11, CHILD | SS_CENTER},
                  {-1, S, "Click on Button to Abort Print!", 0, 22, 150, 12, CHILD | SS_CENTER},
                  {IDCANCEL, B, "Abort", 53, 39, 40, 12, CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON},
              });

    const DialogTemplate about = loaded("AboutBox");
    EXPECT_EQ(about.caption, "About Albumry");
    EXPECT_EQ((std::vector<int>{about.x, about.y, about.width, about.height}),
              (std::vector<int>{50, 24, 184, 121}));
    const std::string rule(78, '-');
    expect_controls(about, {
                               {-1, S, "Albumry", 48, 6, 67, 10, CHILD | WS_GROUP},
                               {-1, S, "For the Linux Desktop", 48, 30, 99, 9, CHILD | WS_GROUP},
                               {IDOK, B, "OK", 151, 4, 20, 13,
                                CHILD | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
                               {-1, S, "AYIcon", 11, 5, 16, 21, CHILD | SS_ICON},
                               {-1, S, "A Record Collection Database", 48, 14, 99, 10, CHILD},
                               {-1, S, "Version 1.0d  (18-JUN-93)", 48, 22, 132, 8, CHILD},
                               {-1, S, rule.c_str(), 48, 46, 134, 8, CHILD},
                               {-1, S, "Linux Operating Environment", 48, 53, 133, 9, CHILD},
                               {425, S, "", 48, 61, 132, 9, CHILD},
                               {426, S, "", 48, 69, 132, 9, CHILD},
                               {427, S, "", 48, 77, 132, 9, CHILD},
                               {-1, S, rule.c_str(), 48, 85, 134, 9, CHILD},
                           });
}

TEST(MenuTemplate, MainMenu) {
    install_albumry_resources();
    const std::optional<MenuTemplate> menu = find_menu_template("AYMenu");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[0].text, "&Control");
    EXPECT_EQ(menu->items[1].text, "Op&tions");
    EXPECT_EQ(menu->items[2].text, "\b&Help");

    struct Item {
        const char* text;  // nullptr: a separator
        int id;
        unsigned flags;
    };
    auto expect_items = [](const MenuItemTemplate& popup, const std::vector<Item>& items) {
        ASSERT_EQ(popup.children.size(), items.size()) << popup.text;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const MenuItemTemplate& got = popup.children[i];
            if (items[i].text == nullptr) {
                EXPECT_TRUE(got.text.empty() && got.id == 0) << popup.text << " item " << i;
                continue;
            }
            EXPECT_EQ(got.text, items[i].text);
            EXPECT_EQ(got.id, items[i].id) << items[i].text;
            EXPECT_EQ(got.flags, items[i].flags) << items[i].text;
        }
    };
    expect_items(menu->items[0], {
                                     {"&Open Database", 103, 0},
                                     {"&Query Database", 108, MF_GRAYED},
                                     {"C&lose Database", 106, MF_GRAYED},
                                     {nullptr, 0, 0},
                                     {"C&reate Database", 107, 0},
                                     {"&Blast Database", 111, 0},
                                     {nullptr, 0, 0},
                                     {"&Export Database", 104, MF_GRAYED},
                                     {"&Import Database", 105, MF_GRAYED},
                                     {nullptr, 0, 0},
                                     {"&Setup Printer", 109, MF_GRAYED},
                                     {"&Print", 110, MF_GRAYED},
                                     {nullptr, 0, 0},
                                     {"E&xit", 102, 0},
                                 });
    expect_items(menu->items[1], {
                                     {"Index By &Artist", 113, MF_CHECKED},
                                     {"Index By &Title", 114, 0},
                                 });
    expect_items(menu->items[2], {
                                     {"I&ndex", 401, 0},
                                     {"&Keyboard", 402, 0},
                                     {"Help", 403, 0},
                                     {nullptr, 0, 0},
                                     {"&About Albumry...", 101, 0},
                                 });
}

}  // namespace
