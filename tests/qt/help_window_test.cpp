// The help window shows the document it is handed, scrolled to the topic asked
// for, and a HELP_QUIT request closes it.
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

#include "qt_fixture.h"

namespace {

QTextBrowser* shown_help_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* browser = qobject_cast<QTextBrowser*>(widget);
        if (browser != nullptr && browser->isVisible()) return browser;
    }
    return nullptr;
}

class QtHelpWindow : public QtTest {};

TEST_F(QtHelpWindow, ShowsTheTopicAskedForAndClosesOnQuit) {
    std::string html = "<html><body><h1><a name=\"index\"></a>Contents</h1>";
    for (int i = 0; i < 200; ++i) html += "<p>Filler paragraph " + std::to_string(i) + "</p>";
    html += "<h1><a name=\"1953\"></a>Open Database</h1><p>Opens a catalogue.</p>";
    for (int i = 0; i < 50; ++i) html += "<p>More</p>";
    html += "</body></html>";

    qt_backend().show_help({"albumry.hlp", HELP_CONTEXT, "1953", "Open Database", html});
    QTextBrowser* help = shown_help_window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->windowTitle().contains("Open Database"));
    EXPECT_TRUE(help->toPlainText().contains("Opens a catalogue."));
    QTextCursor top = help->cursorForPosition(QPoint(4, 4));
    EXPECT_GT(top.block().blockNumber(), 150) << "the topic, not the start, is in sight";

    qt_backend().show_help({"albumry.hlp", HELP_INDEX, "", "", html});
    EXPECT_EQ(help->verticalScrollBar()->value(), 0) << "the index starts at the top";

    qt_backend().show_help({"albumry.hlp", HELP_QUIT, "", "", ""});
    EXPECT_EQ(shown_help_window(), nullptr);
}

}  // namespace
