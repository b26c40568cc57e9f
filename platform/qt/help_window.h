// The help window: one browser window for the whole run, showing the help
// document the layer hands over, scrolled to the topic asked for. It stands
// apart from the application's windows, as the help engine always did.
#pragma once

#include <QTextBrowser>

#include "platform/backend.h"

class HelpWindow : public QTextBrowser {
  public:
    HelpWindow();
    void show_request(const HelpRequest& request);

  private:
    std::string shown_html_;  // the document loaded now, so that a new topic only scrolls
};
