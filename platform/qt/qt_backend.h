// The Qt 6 Widgets backend: shows the window layer's records as widgets and
// hands the user's actions back to the layer. It keeps no state of the
// application's: each view reads its record whenever the layer announces a
// change, and only the widgets themselves (where a window stands, what is
// scrolled into sight) are its own.
//
// The layer runs every loop, modal ones included (process_input waits for
// Qt's events); Qt's own dialog loops are used only for message boxes.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/qt/input_queue.h"

class DialogKeys;
class HelpWindow;
class KeyState;
class LayerView;

class QtBackend final : public Backend {
  public:
    QtBackend();
    ~QtBackend() override;

    void window_created(HWND window) override;
    void window_destroyed(HWND window) override;
    void window_changed(HWND window, WindowChange change) override;
    void show_now(HWND window) override;
    void process_input(bool wait) override;
    int message_box(HWND owner, std::string_view text, std::string_view caption,
                    unsigned style) override;
    void set_cursor(Cursor cursor) override;
    bool is_key_down(int virtual_key) override;
    void show_help(const HelpRequest& request) override;
    int dialog_font_char_width() override;
    int dialog_font_char_height() override;
    int text_width(std::string_view text) override;
    int line_height() override;
    ToolkitVersion toolkit_version() override;
    PrinterDevices* printer_devices() override;  // platform/qt/print_devices.cpp

    // The view of a live window, or nullptr.
    LayerView* view_of(HWND window) const;
    InputQueue& input() { return input_; }

  private:
    void offer_as_buddy(HWND control, LayerView* view);

    std::unordered_map<HWND, LayerView*> views_;
    InputQueue input_;
    std::unique_ptr<KeyState> keys_;
    std::unique_ptr<DialogKeys> dialog_keys_;
    std::unique_ptr<HelpWindow> help_;
    bool wait_cursor_ = false;
};

// The backend of this process, made (with the QApplication) on first use.
QtBackend& qt_backend();
