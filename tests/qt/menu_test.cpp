// The main window's menu bar built from its menu record, and the menu
// protocol driven from Qt's menus: WM_INITMENU before a popup shows (and its
// states shown at once), choices, and F1 over the highlighted item.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "qt_fixture.h"
#include "resources/menu_ids.h"

namespace {

// Like the main window: on WM_INITMENU the availability rules of an open
// catalogue; on menu idle with F1 down, Enter posted to itself.
LRESULT menu_window(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    QtTest::recording_dialog(window, message, wparam, lparam);
    if (message == WM_INITMENU) {
        enable_menu_item(window_menu(window), CMD_OPEN, MF_GRAYED | MF_DISABLED);
        enable_menu_item(window_menu(window), CMD_CLOSE, MF_ENABLED);
        return 0;
    }
    if (message == WM_ENTERIDLE && wparam == MSGF_MENU && is_key_down(VK_F1)) {
        post_message(window, WM_KEYDOWN, VK_RETURN, 0);
        return 0;
    }
    return default_window_proc(window, message, wparam, lparam);
}

class QtMenus : public QtTest {
  protected:
    void SetUp() override {
        QtTest::SetUp();
        register_window_class({"QtMenuTest", menu_window, "AYIcon", "AYMenu", RGB(255, 255, 255)});
        window = create_window("QtMenuTest", "Menus", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 552, 415, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        show_window(window, SW_SHOW);
        settle();
        main = dynamic_cast<QMainWindow*>(widget_of(window));
        ASSERT_NE(main, nullptr);
        seen().clear();
    }
    void TearDown() override {
        destroy_window(window);
        QtTest::TearDown();
    }

    QMenu* popup(int index) { return main->menuBar()->actions().at(index)->menu(); }
    QAction* action(int id) {
        for (QAction* a : main->findChildren<QAction*>())
            if (!a->menu() && a->data().toInt() == id) return a;
        return nullptr;
    }
    QMenu* open_control_menu() {
        QMenu* menu = popup(0);
        menu->popup(main->mapToGlobal(QPoint(0, 0)));
        settle();
        return menu;
    }
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> ids;
        for (const SeenMessage& m : seen_of(WM_COMMAND)) ids.push_back(m.wparam);
        return ids;
    }

    HWND window = nullptr;
    QMainWindow* main = nullptr;
};

TEST_F(QtMenus, TheBarShowsThePopupsAndTheItemStatesOfTheRecord) {
    QMenuBar* bar = main->menuBar();
    QList<QAction*> popups;
    for (QAction* a : bar->actions())
        if (a->menu() != nullptr) popups.push_back(a);
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0]->text(), "&Control");
    EXPECT_EQ(popups[1]->text(), "Op&tions");
    EXPECT_EQ(popups[2]->text(), "&Help");
    // A popup whose text starts with a backspace sits at the right end of the bar.
    const QRect options = bar->actionGeometry(popups[1]);
    const QRect help = bar->actionGeometry(popups[2]);
    EXPECT_GT(help.left(), options.right() + bar->width() / 2);
    EXPECT_GE(help.right(), bar->width() - 12)
        << "help at " << help.right() << " of " << bar->width();
    // One line of popups, and the window no taller than the bar and the
    // client area the procedure paints (369 pixels for the logo).
    EXPECT_EQ(help.top(), options.top());
    EXPECT_EQ(main->height(), bar->height() + 369);
    EXPECT_LE(bar->height(), help.bottom() + 8);

    EXPECT_TRUE(action(CMD_OPEN)->isEnabled());
    EXPECT_FALSE(action(CMD_QUERY)->isEnabled());
    EXPECT_TRUE(action(CMD_INDEX_BY_ARTIST)->isChecked());
    EXPECT_FALSE(action(CMD_INDEX_BY_TITLE)->isChecked());
    check_menu_item(window_menu(window), CMD_INDEX_BY_TITLE, MF_CHECKED);
    check_menu_item(window_menu(window), CMD_INDEX_BY_ARTIST, MF_UNCHECKED);
    EXPECT_TRUE(action(CMD_INDEX_BY_TITLE)->isChecked());
    EXPECT_FALSE(action(CMD_INDEX_BY_ARTIST)->isChecked());
}

TEST_F(QtMenus, OpeningAPopupSendsInitMenuFirstAndAClickChoosesTheItem) {
    QMenu* menu = open_control_menu();
    ASSERT_TRUE(menu->isVisible());
    std::vector<SeenMessage> init = seen_of(WM_INITMENU);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wparam, reinterpret_cast<WPARAM>(window_menu(window)));
    EXPECT_FALSE(action(CMD_OPEN)->isEnabled())
        << "the procedure's rules show before the user looks";
    EXPECT_TRUE(action(CMD_CLOSE)->isEnabled());
    EXPECT_TRUE(menu_is_open(window));

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action(CMD_CLOSE)).center());
    settle();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu_is_open(window));
    EXPECT_EQ(commands(), std::vector<WPARAM>{CMD_CLOSE});
}

TEST_F(QtMenus, F1OnAHighlightedItemChoosesItForHelpAndOnAGrayedOneDoesNothing) {
    QMenu* menu = open_control_menu();
    menu->setActiveAction(action(CMD_CLOSE));
    QTest::keyClick(menu, Qt::Key_F1);
    settle();
    EXPECT_EQ(seen_of(WM_ENTERIDLE).size(), 1u);
    EXPECT_EQ(commands(), std::vector<WPARAM>{CMD_CLOSE});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu_is_open(window));

    seen().clear();
    menu = open_control_menu();
    menu->setActiveAction(action(CMD_OPEN));  // grayed by the rules
    QTest::keyClick(menu, Qt::Key_F1);
    settle();
    EXPECT_EQ(seen_of(WM_ENTERIDLE).size(), 1u);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(menu->isVisible()) << "Enter on a grayed item leaves the menu open";
    EXPECT_TRUE(menu_is_open(window));
    menu->close();
    settle();
    EXPECT_FALSE(menu_is_open(window));
    EXPECT_TRUE(commands().empty());
}

// Keyboard in the menu bar: F10 opens the first popup; Left and Right go
// through all three, round the ends, from inside any popup.
TEST_F(QtMenus, F10OpensTheBarAndTheArrowsGoThroughEveryPopup) {
    main->activateWindow();
    QApplication::setActiveWindow(main);
    settle();
    QTest::keyClick(main, Qt::Key_F10);
    settle();
    auto open_popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    ASSERT_NE(open_popup(), nullptr) << "F10 opened no popup";
    EXPECT_EQ(open_popup(), popup(0));
    EXPECT_TRUE(menu_is_open(window));

    struct Step {
        Qt::Key key;
        const char* title;  // of the popup open afterwards
    };
    const Step steps[] = {
        {Qt::Key_Right, "Op&tions"}, {Qt::Key_Right, "&Help"},    {Qt::Key_Left, "Op&tions"},
        {Qt::Key_Right, "&Help"},    {Qt::Key_Right, "&Control"}, {Qt::Key_Left, "&Help"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        QMenu* from = open_popup();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, step.key);
        settle();
        ASSERT_NE(open_popup(), nullptr);
        EXPECT_EQ(open_popup()->title(), step.title);
    }
    EXPECT_EQ(seen_of(WM_INITMENU).size(), 1u) << "one menu session from F10 to Escape";
    while (QMenu* open = open_popup()) {
        QTest::keyClick(open, Qt::Key_Escape);
        settle();
    }
    EXPECT_FALSE(menu_is_open(window));
    EXPECT_TRUE(commands().empty());
}

}  // namespace
