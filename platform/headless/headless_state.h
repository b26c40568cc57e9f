// The headless backend's state, shared by the backend and the driver calls.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace headless::internal {

struct State {
    std::deque<std::function<void()>> steps;
    std::deque<int> answers;
    std::vector<ShownBox> boxes;
    std::vector<HelpShown> help;
    std::vector<std::string> failures;
    FailureHandler handler;
    std::vector<Change> changes;
    Cursor cursor = Cursor::arrow;
    std::vector<Cursor> cursors;  // every cursor set, oldest first
    std::set<int> keys_down;
};

State& state();
// Records a failure and tells the handler.
void fail(const std::string& what);

}  // namespace headless::internal
