// A fixture for the Qt backend's tests (run with QT_QPA_PLATFORM=offscreen):
// the application's resources, a procedure that records what it is sent, and
// a check that a test closes every window it opened.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "platform/backend_input.h"
#include "platform/qt/layer_view.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform/window_record.h"
#include "resources/resources.h"

struct SeenMessage {
    HWND window;
    unsigned message;
    WPARAM wparam;
    LPARAM lparam;
};

class QtTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The offscreen platform reports every window call it cannot carry out.
        static QtMessageHandler quiet_offscreen = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith("This plugin does not support"))
                    quiet_offscreen(type, context, message);
            });
        install_albumry_resources();
        qt_backend();
        seen().clear();
    }

    void TearDown() override {
        settle();
        std::vector<QString> open;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) open.push_back(widget->windowTitle());
        }
        EXPECT_TRUE(top_level_windows().empty()) << "the test left layer windows open";
        EXPECT_TRUE(open.empty()) << "the test left " << open.size()
                                  << " Qt windows shown, first \""
                                  << (open.empty() ? "" : open.front().toStdString()) << "\"";
        reset_window_layer();
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
        settle();
    }

    // Lets Qt and the layer finish what the last action started: Qt's pending
    // events, the user's actions handed to the layer, and the messages those posted.
    static void settle() {
        for (int round = 0; round < 3; ++round) {
            qt_backend().process_input(false);
            Message message;
            while (peek_message(message, true)) {
                translate_message(message);
                dispatch_message(message);
            }
        }
    }

    static std::vector<SeenMessage>& seen() {
        static std::vector<SeenMessage> messages;
        return messages;
    }

    // Records every message and handles none: a dialog procedure that ignores all.
    static LRESULT recording_dialog(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
        seen().push_back({window, message, wparam, lparam});
        return 0;
    }

    static std::vector<SeenMessage> seen_of(unsigned message) {
        std::vector<SeenMessage> found;
        for (const SeenMessage& m : seen()) {
            if (m.message == message) found.push_back(m);
        }
        return found;
    }

    static QWidget* widget_of(HWND window) {
        LayerView* view = qt_backend().view_of(window);
        return view == nullptr ? nullptr : view->widget();
    }

    template <class Widget>
    static Widget* item_widget(HWND dialog, int id) {
        return dynamic_cast<Widget*>(widget_of(dialog_item(dialog, id)));
    }

    // Dialog units to pixels as the backend's dialog font gives them.
    static QRect pixels(int x, int y, int width, int height) {
        int w = qt_backend().dialog_font_char_width();
        int h = qt_backend().dialog_font_char_height();
        return QRect(QPoint(x * w / 4, y * h / 8),
                     QPoint((x + width) * w / 4 - 1, (y + height) * h / 8 - 1));
    }
};
