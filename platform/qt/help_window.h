// The help window: one window for the whole run, showing the help document the
// layer hands over, scrolled to the topic asked for, with its title. It stands
// apart from the application's windows, as the help engine always did.
//
// Links, Back and Forward (the buttons, Alt+Left and Alt+Right, Backspace and
// Shift+Backspace, the mouse's back and forward buttons) go to the layer, which
// keeps the topics shown and answers with the one to show.
#pragma once

#include <QWidget>

#include "platform/backend.h"

class QPushButton;
class QTextBrowser;
class QUrl;

class HelpWindow : public QWidget {
  public:
    HelpWindow();
    void show_request(const HelpRequest& request);
    QTextBrowser* browser() const { return browser_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow(const QUrl& link);

    QPushButton* back_;
    QPushButton* forward_;
    QTextBrowser* browser_;
    std::string shown_html_;  // the document loaded now, so that a new topic only scrolls
};
