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
    QList<QAction*> left = main->menuBar()->actions();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0]->text(), "&Control");
    EXPECT_EQ(left[1]->text(), "Op&tions");
    // A popup whose text starts with a backspace sits at the right end of the bar.
    auto* right = qobject_cast<QMenuBar*>(main->menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->actions().size(), 1);
    EXPECT_EQ(right->actions()[0]->text(), "&Help");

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

}  // namespace
