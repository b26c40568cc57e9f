// Texts shown whole: a progress counter keeps every digit as it grows, a
// dialog and a message box are wide enough for their captions (the window
// manager cuts what does not fit), and crowded labels end before the next
// control on their line.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include "platform/qt/caption_room.h"
#include "qt_fixture.h"

namespace {

class QtTextRoom : public QtTest {
  protected:
    HWND open_dialog(const char* name) {
        HWND dialog = create_dialog(name, nullptr, recording_dialog);
        EXPECT_NE(dialog, nullptr);
        show_window(dialog, SW_SHOW);
        settle();
        return dialog;
    }
};

// The caption in bold and the title bar's buttons around it.
int least_caption_room(const QString& caption) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(caption) + 3 * metrics.height();
}

TEST_F(QtTextRoom, ProgressCountersShowFiveDigitsWhole) {
    struct Case {
        const char* dialog;
        int counter;
    };
    for (const Case& c : {Case{"ArchiveOut", 503}, Case{"ArchiveIn", 513}}) {
        SCOPED_TRACE(c.dialog);
        HWND dialog = open_dialog(c.dialog);
        auto* counter = item_widget<QLabel>(dialog, c.counter);
        ASSERT_NE(counter, nullptr);
        for (const char* count : {"9", "149", "1499", "31500", "32767"}) {
            set_item_text(dialog, c.counter, count);
            settle();
            EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(count))
                << count << " is cut";
        }
        destroy_window(dialog);
    }
}

TEST_F(QtTextRoom, DialogsAreWideEnoughForTheirCaptionsWithTheirContentsCentred) {
    // PrintStop's line "Click on Button to Abort Print!" spans the whole
    // template: it stays centred in the wider dialog.
    HWND dialog = open_dialog("PrintStop");
    QWidget* view = widget_of(dialog);
    ASSERT_NE(view, nullptr);
    EXPECT_GE(view->width(), least_caption_room(view->windowTitle()));
    EXPECT_GE(view->width(), width_for_caption(view->windowTitle()));
    QWidget* line = widget_of(dialog->children.at(1));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->geometry().center().x(), view->width() / 2, 2);
    destroy_window(dialog);

    // A caption that fits leaves the template's size as it is.
    dialog = open_dialog("Find");
    view = widget_of(dialog);
    EXPECT_EQ(view->width(), dialog->client.right - dialog->client.left);
    EXPECT_EQ(widget_of(dialog_item(dialog, 301))->geometry(), pixels(31, 22, 123, 12));
    destroy_window(dialog);
}

TEST_F(QtTextRoom, MessageBoxesAreWideEnoughForTheirCaptions) {
    int width = 0;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        caption = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(message_box(nullptr, "Delete?", "Delete Request", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(caption, "Delete Request");
    EXPECT_GE(width, least_caption_room(caption));
}

// The query dialog's style boxes and media buttons stand close together: each
// label is shown whole and ends a few pixels before the next control.
TEST_F(QtTextRoom, CrowdedLabelsAreWholeAndTouchNoNeighbour) {
    HWND dialog = open_dialog("Search");
    QWidget* view = widget_of(dialog);
    std::vector<QAbstractButton*> buttons;
    for (auto* box : view->findChildren<QCheckBox*>()) buttons.push_back(box);
    for (auto* radio : view->findChildren<QRadioButton*>()) buttons.push_back(radio);
    ASSERT_EQ(buttons.size(), 18u);
    for (QAbstractButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width()) << "the label is cut";
        const QRect own = button->geometry();
        for (QAbstractButton* other : buttons) {
            const QRect next = other->geometry();
            const bool same_line = next.top() <= own.bottom() && next.bottom() >= own.top();
            if (other == button || !same_line || next.left() <= own.left()) continue;
            EXPECT_GE(next.left() - own.right(), 3) << "touches " << other->text().toStdString();
        }
    }
    destroy_window(dialog);
}

}  // namespace
