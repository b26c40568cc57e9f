// The headless backend: no screen. Waiting for input runs the test's next
// step; message boxes are answered from the test's queue of answers.
#include <cstdio>

#include "platform/backend.h"
#include "platform/headless/headless_state.h"
#include "platform/headless/print_jobs.h"
#include "platform/text_encoding.h"
#include "platform/window_record.h"

namespace headless::internal {

// A function-local static built on first use, so the driver and the backend share one instance
// whatever order globals are initialised in.
State& state() {
    static State instance;
    return instance;
}

// The failure is recorded whether or not a handler is set; with no handler it is printed to
// stderr.
void fail(const std::string& what) {
    State& s = state();
    s.failures.push_back(what);
    if (s.handler) {
        s.handler(what);
    } else {
        std::fprintf(stderr, "headless failure: %s\n", what.c_str());
    }
}

}  // namespace headless::internal

namespace {

using headless::internal::fail;
using headless::internal::state;

// The buttons of each message box type, the default first.
std::vector<int> buttons_of(unsigned style) {
    // The first button is the default: message_box answers with it when no answer is queued or the
    // queued one is not offered. Any type not listed has only OK.
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case 2:  // abort, retry, ignore
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case 5:  // retry, cancel
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

class HeadlessBackend final : public Backend {
  public:
    void window_created(HWND) override {}
    void window_destroyed(HWND) override {}
    // Creation and destruction are ignored; only changes are recorded, in the order they happen.
    void window_changed(HWND window, WindowChange change) override {
        state().changes.push_back(headless::Change{window, change});
    }

    void process_input(bool wait) override {
        auto& steps = state().steps;
        if (!steps.empty()) {
            // The step is taken off the queue before it runs, so a step that queues more steps, or
            // opens a modal dialog whose loop calls back in here, sees the rest of the queue
            // without itself.
            std::function<void()> step = std::move(steps.front());
            steps.pop_front();
            step();
            return;
        }
        // A peek that finds no step simply returns; only a wait with no steps left is a failure.
        if (!wait) return;
        HWND dialog = active_modal_dialog();
        if (dialog == nullptr) {
            fail("the message loop waited for the user with no steps left");
            // With no modal dialog the waiting loop is the application's own, so a quit message
            // with exit code -1 ends it.
            post_quit_message(-1);
            return;
        }
        fail("dialog \"" + window_text(dialog) + "\" waited for the user with no steps left");
        send_message(dialog, WM_CLOSE, 0, 0);
        // A procedure that ignores the close box is ended all the same: never a hang.
        if (is_window(dialog) && !dialog->ended) end_dialog(dialog, IDCANCEL);
    }

    int message_box(HWND, std::string_view text, std::string_view caption,
                    unsigned style) override {
        std::vector<int> buttons = buttons_of(style);
        int answer = buttons.front();
        auto& answers = state().answers;
        // A queued answer is used up even when the box does not offer it; the default button is
        // then the answer and a failure is recorded.
        if (!answers.empty()) {
            int wanted = answers.front();
            answers.pop_front();
            if (std::find(buttons.begin(), buttons.end(), wanted) != buttons.end()) {
                answer = wanted;
            } else {
                fail("message box \"" + std::string(text) + "\" has no button for answer " +
                     std::to_string(wanted));
            }
        }
        // Every box is recorded with the answer it got, queued or default.
        state().boxes.push_back(
            headless::ShownBox{std::string(text), std::string(caption), style, answer});
        return answer;
    }

    void set_cursor(Cursor cursor) override {
        state().cursor = cursor;
        // Each call is recorded, even one that sets the cursor already in use.
        state().cursors.push_back(cursor);
    }
    bool is_key_down(int virtual_key) override { return state().keys_down.contains(virtual_key); }

    void show_help(const HelpRequest& request) override {
        state().help.push_back(headless::HelpShown{request.file, request.command, request.topic,
                                                   request.title, request.can_go_back,
                                                   request.can_go_forward});
    }

    int dialog_font_char_width() override { return headless::DIALOG_CHAR_WIDTH; }
    int dialog_font_char_height() override { return headless::DIALOG_CHAR_HEIGHT; }
    // Every character counts as 8 pixels wide: a text of five characters measures 40.
    int text_width(std::string_view text) override {
        return static_cast<int>(character_count(text)) * headless::WINDOW_CHAR_WIDTH;
    }
    int line_height() override { return headless::WINDOW_LINE_HEIGHT; }
    ToolkitVersion toolkit_version() override {
        return {headless::TOOLKIT_NAME, headless::TOOLKIT_VERSION};
    }

    PrinterDevices* printer_devices() override { return headless::headless_printer_devices(); }
};

}  // namespace

// One backend for the whole program, made on first use.
Backend& active_backend() {
    static HeadlessBackend backend;
    return backend;
}
