// Which keys are held down, for is_key_down. Qt reports key presses and
// releases but offers no query of the keyboard, so an application-wide event
// filter keeps the set of keys seen down.
#pragma once

#include <QObject>
#include <set>

// The virtual key (VK_*) of a Qt key, or 0 for keys the layer has no name for.
int virtual_key_of(int qt_key);

class KeyState : public QObject {
  public:
    // Installs itself on the application.
    KeyState();
    bool is_down(int virtual_key) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::set<int> down_;  // virtual keys
};
