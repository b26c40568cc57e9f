// The help window shows the document it is handed, scrolled to the topic asked
// for, and a HELP_QUIT request closes it; its links, Back and Forward take the
// user through the topics, the title following.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "platform/system.h"
#include "qt_fixture.h"

namespace {

// The text of the help window, while it is shown.
QTextBrowser* shown_help_window() {
    // Returns the first visible top-level window's text browser, so a help window that is hidden
    // after HELP_QUIT counts as not shown even if its widget still exists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* browser = widget->findChild<QTextBrowser*>();
        if (browser != nullptr && widget->isVisible()) return browser;
    }
    return nullptr;
}

class QtHelpWindow : public QtTest {};

TEST_F(QtHelpWindow, ShowsTheTopicAskedForAndClosesOnQuit) {
    std::string html = "<html><body><h1><a name=\"index\"></a>Contents</h1>";
    // Two hundred filler paragraphs put the topic well below the first screen, so scrolling to it
    // can be measured.
    for (int i = 0; i < 200; ++i) html += "<p>Filler paragraph " + std::to_string(i) + "</p>";
    html += "<h1><a name=\"1953\"></a>Open Database</h1><p>Opens a catalogue.</p>";
    for (int i = 0; i < 50; ++i) html += "<p>More</p>";
    html += "</body></html>";

    qt_backend().show_help({"albumry.hlp", HELP_CONTEXT, "1953", "Open Database", html});
    QTextBrowser* help = shown_help_window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->window()->windowTitle().contains("Open Database"));
    EXPECT_TRUE(help->toPlainText().contains("Opens a catalogue."));
    // The cursor at the viewport's top-left gives the first visible block; the heading is block 0
    // and the filler blocks 1 to 200, so a number above 150 means the view moved past most of the
    // filler.
    QTextCursor top = help->cursorForPosition(QPoint(4, 4));
    EXPECT_GT(top.block().blockNumber(), 150) << "the topic, not the start, is in sight";

    qt_backend().show_help({"albumry.hlp", HELP_INDEX, "", "", html});
    // Handing the same document with HELP_INDEX must reset the scroll position to the top.
    EXPECT_EQ(help->verticalScrollBar()->value(), 0) << "the index starts at the top";

    qt_backend().show_help({"albumry.hlp", HELP_QUIT, "", "", ""});
    EXPECT_EQ(shown_help_window(), nullptr);
}

// Compares each button's text with its ampersand removed, so a button labelled "&Back" matches
// "Back"; returns nullptr when none matches.
QPushButton* help_button(QTextBrowser* help, const QString& text) {
    for (auto* button : help->window()->findChildren<QPushButton*>())
        if (button->text().remove('&') == text) return button;
    return nullptr;
}

// The ways a user goes back or forward in the help window.
struct Way {
    const char* what;
    // Called with back true to go back and false to go forward.
    void (*act)(QTextBrowser* help, bool back);
};

// Sends only a press of the extra mouse button at the viewport's centre, with no release.
void press_mouse_button(QTextBrowser* help, bool back) {
    QWidget* area = help->viewport();
    const QPointF at(area->width() / 2.0, area->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at),
                      back ? Qt::BackButton : Qt::ForwardButton,
                      back ? Qt::BackButton : Qt::ForwardButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
}

const Way WAYS[] = {
    {"the buttons",
     [](QTextBrowser* help, bool back) {
         QTest::mouseClick(help_button(help, back ? "Back" : "Forward"), Qt::LeftButton);
     }},
    {"Alt and an arrow",
     [](QTextBrowser* help, bool back) {
         QTest::keyClick(help, back ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
     }},
    {"Backspace and Shift+Backspace",
     [](QTextBrowser* help, bool back) {
         QTest::keyClick(help, Qt::Key_Backspace, back ? Qt::NoModifier : Qt::ShiftModifier);
     }},
    {"the mouse's buttons", press_mouse_button},
};

TEST_F(QtHelpWindow, LinksBackAndForwardMoveThroughTopicsWithTheirTitles) {
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.what);
        // Each way starts again from the index after the previous way's HELP_QUIT, and the
        // disabled Back button checks that no earlier history remains.
        ASSERT_TRUE(win_help(nullptr, "WINHELP.HLP", HELP_INDEX, 0));
        QTextBrowser* help = shown_help_window();
        ASSERT_NE(help, nullptr);
        QWidget* window = help->window();
        QApplication::setActiveWindow(window);  // keys reach the window the user looks at
        EXPECT_EQ(window->windowTitle(), "Albumry Help - Using Help");
        ASSERT_NE(help_button(help, "Back"), nullptr);
        EXPECT_FALSE(help_button(help, "Back")->isEnabled());

        // The first link of the topic, by keyboard as a user reaches it.
        help->setFocus();
        help->moveCursor(QTextCursor::Start);
        // From the start of the text, Tab moves to the first link and Return follows it.
        QTest::keyClick(help, Qt::Key_Tab);
        QTest::keyClick(help, Qt::Key_Return);
        EXPECT_EQ(window->windowTitle(), "Albumry Help - Help on menu commands");
        EXPECT_TRUE(help_button(help, "Back")->isEnabled());
        EXPECT_FALSE(help_button(help, "Forward")->isEnabled());

        way.act(help, true);
        EXPECT_EQ(window->windowTitle(), "Albumry Help - Using Help");
        EXPECT_FALSE(help_button(help, "Back")->isEnabled());
        EXPECT_TRUE(help_button(help, "Forward")->isEnabled());

        way.act(help, false);
        EXPECT_EQ(window->windowTitle(), "Albumry Help - Help on menu commands");
        ASSERT_TRUE(win_help(nullptr, "WINHELP.HLP", HELP_QUIT, 0));
        EXPECT_EQ(shown_help_window(), nullptr);
    }
}

}  // namespace
