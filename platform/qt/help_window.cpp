/*
 * Shows the help documents that the layer hands over in one window, and reports every navigation
 * to the layer instead of acting on it. Links that name only a fragment go to help_link_followed,
 * and Back and Forward go to help_went_back and help_went_forward. Those come from the buttons,
 * the keyboard shortcuts and the mouse's side buttons. The layer answers with a request that
 * show_request displays. The browser's own link opening is switched off. An event filter on the
 * browser and its viewport catches the side buttons, and it keeps the browser from taking the
 * history keys away from the window's shortcuts.
 */
#include "platform/qt/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/backend_input.h"
#include "platform/messages.h"
#include "platform/qt/application.h"
#include "platform/qt/text_codec.h"

HelpWindow::HelpWindow()
    : back_(new QPushButton(QStringLiteral("&Back"), this)),
      forward_(new QPushButton(QStringLiteral("&Forward"), this)),
      browser_(new QTextBrowser(this)) {
    setWindowTitle("Albumry Help");
    setWindowIcon(application_icon());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    for (QPushButton* button : {back_, forward_}) {
        button->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus in the text
        // Both buttons stay disabled until show_request sets them from the request's can_go_back
        // and can_go_forward.
        button->setEnabled(false);
    }
    // The handlers capture nothing and pass no topic, because the layer alone knows the history
    // and answers with the next request.
    connect(back_, &QPushButton::clicked, this, [] { help_went_back(); });
    connect(forward_, &QPushButton::clicked, this, [] { help_went_forward(); });
    // The browser's own history knows nothing of the topics: every link and
    // every step back or forward is the layer's.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { follow(link); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [] { help_went_back(); });
    }
    for (const QKeySequence& keys :
         {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::SHIFT | Qt::Key_Backspace)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [] { help_went_forward(); });
    }
    // The filter sees events sent to either object, so a side button works over the text as well
    // as over the browser's frame.
    browser_->installEventFilter(this);
    browser_->viewport()->installEventFilter(this);
    resize(560, 480);
}

// Only a link made of a fragment alone, such as "#export", goes to the layer, as "#export". If the
// layer declines it, nothing happens, because such a link has no scheme. A link with a scheme
// opens outside the application. A bare relative path is dropped.
void HelpWindow::follow(const QUrl& link) {
    const bool in_this_document =
        link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment();
    if (in_this_document && help_link_followed(from_qstring("#" + link.fragment()))) return;
    if (!link.scheme().isEmpty()) QDesktopServices::openUrl(link);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The mouse's back and forward buttons, over the text or its scroll bars;
    // and the browser's own keys for its history, which must not reach it.
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton) {
            help_went_back();
            return true;
        }
        if (button == Qt::ForwardButton) {
            help_went_forward();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt_arrow = key->modifiers() == Qt::AltModifier &&
                               (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right);
        // Let the window's shortcuts have these keys before the browser does.
        if (alt_arrow || key->key() == Qt::Key_Backspace) {
            // An ignored ShortcutOverride lets the window's QShortcuts fire. Returning true keeps
            // the event from the browser.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::show_request(const HelpRequest& request) {
    if (request.command == HELP_QUIT) {
        hide();
        return;
    }
    // The same document with a new topic is not reloaded, so only the scrolling below changes it.
    if (request.html != shown_html_) {
        browser_->setHtml(to_qstring(request.html));
        shown_html_ = request.html;
    }
    setWindowTitle(request.title.empty() ? QString("Albumry Help")
                                         : "Albumry Help - " + to_qstring(request.title));
    back_->setEnabled(request.can_go_back);
    forward_->setEnabled(request.can_go_forward);
    show();  // the document is laid out for the shown width before scrolling
    // An empty topic means the start of the document. The cursor goes there too, so keyboard
    // scrolling begins at the top.
    if (request.topic.empty()) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->verticalScrollBar()->setValue(0);
    } else {
        browser_->scrollToAnchor(to_qstring(request.topic));
    }
    // A help window already open behind other windows comes to the front and takes the keyboard.
    raise();
    activateWindow();
}
