#include "platform/qt/help_window.h"

#include <QScrollBar>

#include "platform/messages.h"
#include "platform/qt/application.h"
#include "platform/qt/text_codec.h"

HelpWindow::HelpWindow() {
    setWindowTitle("Albumry Help");
    setWindowIcon(application_icon());
    setOpenExternalLinks(true);
    resize(560, 480);
}

void HelpWindow::show_request(const HelpRequest& request) {
    if (request.command == HELP_QUIT) {
        hide();
        return;
    }
    if (request.html != shown_html_) {
        setHtml(to_qstring(request.html));
        shown_html_ = request.html;
    }
    setWindowTitle(request.title.empty() ? QString("Albumry Help")
                                         : "Albumry Help - " + to_qstring(request.title));
    show();  // the document is laid out for the shown width before scrolling
    if (request.topic.empty()) {
        moveCursor(QTextCursor::Start);
        verticalScrollBar()->setValue(0);
    } else {
        scrollToAnchor(to_qstring(request.topic));
    }
    raise();
    activateWindow();
}
