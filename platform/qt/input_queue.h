// The user's actions, held until the layer's loop asks for input.
//
// Qt reports an action inside one of its event handlers; a procedure run from
// there could destroy the very widget whose handler is running, or start a
// modal loop inside it. So a view only queues the action here, and
// process_input hands it to the layer once Qt's handlers have returned. An
// action is dropped when its window has gone, or when the user could no
// longer have made it (the window or its dialog is hidden or disabled).
#pragma once

#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>

#include "platform/window.h"

class InputQueue {
  public:
    // An action on the window that `view` shows; `act` receives its handle.
    void add(QWidget* view, std::function<void(HWND)> act);
    // An action that concerns no single window.
    void add(std::function<void()> act);
    // Runs the queued actions in order; true when there were any. An action
    // may start a modal loop, whose own process_input then takes the rest.
    bool run_pending();
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

  private:
    struct Action {
        bool for_window = false;
        QPointer<QWidget> view;
        std::function<void(HWND)> act_on_window;
        std::function<void()> act;
    };
    std::deque<Action> pending_;
};

// The queue of the running backend.
InputQueue& input_queue();
