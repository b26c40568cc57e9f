// Every registered dialog template built into widgets: the right widget for
// each control's class and style, its text, and its place and size converted
// from dialog units with the dialog font.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/qt/caption_room.h"
#include "qt_fixture.h"
#include "resources/file_dialog_ids.h"
#include "resources/query_ids.h"

namespace {

// The widget a control should become, and the text it shows.
struct Expected {
    // Qt class name checked with QWidget::inherits, so a widget of a subclass of this class also
    // passes.
    const char* kind;
    // Left empty for controls whose widget shows no template text, so it compares equal to what
    // shown_text returns for them.
    QString text;
};

// Picks the widget from the control class, and for buttons from the style bits under BS_TYPEMASK;
// for example a button styled BS_AUTOCHECKBOX gives QCheckBox, while any button type not listed, a
// default push button among them, falls to QPushButton.
Expected expected_for(const ControlTemplate& control) {
    QString text = QString::fromStdString(control.text);
    switch (control.control_class) {
        case ControlClass::button:
            switch (control.style & BS_TYPEMASK) {
                case BS_CHECKBOX:
                case BS_AUTOCHECKBOX:
                    return {"QCheckBox", text};
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return {"QRadioButton", text};
                case BS_GROUPBOX:
                    return {"QGroupBox", text};
                default:
                    return {"QPushButton", text};
            }
        case ControlClass::edit:
            return {(control.style & ES_MULTILINE) ? "QPlainTextEdit" : "QLineEdit", text};
        case ControlClass::static_text:
            // An icon static shows a picture, so its template text is not expected as shown text.
            return {"QLabel", (control.style & SS_TYPEMASK) == SS_ICON ? QString() : text};
        // List boxes, scroll bars and combo boxes expect no text, matching the empty result
        // shown_text gives for these widgets.
        case ControlClass::list_box:
            return {"QListWidget", {}};
        case ControlClass::scroll_bar:
            return {"QScrollBar", {}};
        case ControlClass::combo_box:
            return {"QComboBox", {}};
    }
    // Reached only for a class value outside the switch; it gives an empty kind and text.
    return {"", {}};
}

// How a control's widget is sized from its template rectangle.
enum class Size {
    exact,
    room_for_label,  // a label running rightwards may take free room beyond its width
    one_line,        // a drop-down list: its rectangle includes the dropped list
    icon,            // the icon's own size
};

// Chooses how strictly a control's widget size is checked against its converted template
// rectangle.
Size size_rule(const ControlTemplate& control) {
    std::uint32_t kind = control.style & BS_TYPEMASK;
    switch (control.control_class) {
        case ControlClass::combo_box:
            return Size::one_line;
        case ControlClass::static_text:
            if ((control.style & SS_TYPEMASK) == SS_ICON) return Size::icon;
            // Only left-aligned text statics may grow; statics with any other alignment must keep
            // their template size exactly.
            return (control.style & SS_TYPEMASK) == SS_LEFT ? Size::room_for_label : Size::exact;
        case ControlClass::button:
            // Check boxes and radio buttons may grow to fit their label; push buttons and group
            // boxes keep the template size.
            return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                           kind == BS_AUTORADIOBUTTON
                       ? Size::room_for_label
                       : Size::exact;
        // Edits, list boxes and scroll bars are checked at their exact template size.
        default:
            return Size::exact;
    }
}

// Reads the visible text by widget kind, returning empty for any widget not matched, so lists,
// scroll bars and combo boxes compare equal to their empty expectation.
QString shown_text(QWidget* widget) {
    if (auto* w = qobject_cast<QAbstractButton*>(widget)) return w->text();
    if (auto* w = qobject_cast<QGroupBox*>(widget)) return w->title();
    if (auto* w = qobject_cast<QLabel*>(widget)) return w->text();
    if (auto* w = qobject_cast<QLineEdit*>(widget)) return w->text();
    if (auto* w = qobject_cast<QPlainTextEdit*>(widget)) return w->toPlainText();
    return {};
}

class QtDialogTemplates : public QtTest {};

TEST_F(QtDialogTemplates, EveryTemplateBuildsItsControlsWhereTheTemplatePutsThem) {
    std::vector<std::string> names = dialog_template_names();
    // At least ten names are required so that an empty registry cannot pass the loop below without
    // checking anything.
    ASSERT_GE(names.size(), 10u) << "the application's templates are not registered";
    for (const std::string& name : names) {
        SCOPED_TRACE("template " + name);
        DialogTemplate source = *find_dialog_template(name);
        HWND dialog = create_dialog(name, nullptr, recording_dialog);
        ASSERT_NE(dialog, nullptr);
        QWidget* frame = widget_of(dialog);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle().toStdString(), source.caption);
        // The template's size, made wider only for a caption that needs it,
        // with the contents centred in the added width.
        const QSize template_size = pixels(source.x, source.y, source.width, source.height).size();
        EXPECT_EQ(frame->height(), template_size.height());
        // A frame wider than the template is allowed only when its width is exactly the one
        // width_for_caption gives for the title.
        if (frame->width() != template_size.width()) {
            EXPECT_GT(frame->width(), template_size.width());
            EXPECT_EQ(frame->width(), width_for_caption(frame->windowTitle()));
        }
        // Controls shift right by half the added width and not at all vertically; for example a
        // 300-pixel template in a 340-pixel frame moves every control 20 pixels right.
        const QPoint content((frame->width() - template_size.width()) / 2, 0);

        // Children are expected in template order, so index i pairs each record with its template
        // control.
        ASSERT_EQ(dialog->children.size(), source.controls.size());
        for (std::size_t i = 0; i < source.controls.size(); ++i) {
            const ControlTemplate& control = source.controls[i];
            SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(control.id) +
                         " \"" + control.text + "\"");
            HWND record = dialog->children[i];
            EXPECT_EQ(control_id(record), control.id);
            // The lookup by id is skipped for id -1, since that id need not pick out one control.
            if (control.id != -1) {
                EXPECT_EQ(dialog_item(dialog, control.id), record);
            }
            QWidget* widget = widget_of(record);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget(), frame);
            Expected expected = expected_for(control);
            EXPECT_TRUE(widget->inherits(expected.kind)) << widget->metaObject()->className();
            EXPECT_EQ(shown_text(widget), expected.text);
            // Visibility is taken relative to the frame, so it follows the WS_VISIBLE bit whether
            // or not the frame is on screen.
            EXPECT_EQ(widget->isVisibleTo(frame), (control.style & WS_VISIBLE) != 0);

            QRect place = pixels(control.x, control.y, control.width, control.height);
            // The position, including the content offset, is checked under every size rule, icons
            // too.
            EXPECT_EQ(widget->pos(), place.topLeft() + content);
            switch (size_rule(control)) {
                case Size::exact:
                    EXPECT_EQ(widget->size(), place.size());
                    break;
                case Size::room_for_label:
                    EXPECT_EQ(widget->height(), place.height());
                    // A label may be wider than its template, never narrower, and its height stays
                    // exact.
                    EXPECT_GE(widget->width(), place.width());
                    break;
                // Only the width is checked, because the template height includes the dropped
                // list.
                case Size::one_line:
                    EXPECT_EQ(widget->width(), place.width());
                    break;
                // An icon's widget takes the image's size, so no size is checked.
                case Size::icon:
                    break;
            }
        }
        destroy_window(dialog);
    }
}

TEST_F(QtDialogTemplates, CrowdedLabelsTakeFreeRoomWithoutCoveringTheirNeighbours) {
    HWND search = create_dialog("SEARCH", nullptr, recording_dialog);
    ASSERT_NE(search, nullptr);
    // "Comedy" has the rest of its group box; "Other" ends before "EP".
    auto* comedy = item_widget<QCheckBox>(search, STYLE_COMEDY);
    auto* group = item_widget<QGroupBox>(search, QUERY_STYLE_GROUP);
    EXPECT_LE(comedy->geometry().right(), group->geometry().right());
    auto* other = item_widget<QRadioButton>(search, MEDIA_OTHER);
    auto* ep = item_widget<QRadioButton>(search, MEDIA_EP);
    EXPECT_LT(other->geometry().right(), ep->geometry().left());
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(comedy), static_cast<QAbstractButton*>(other)}) {
        // Free room runs to the group box's right edge for Comedy and to EP's left edge for Other.
        int room =
            button == comedy ? group->geometry().right() - button->x() : ep->x() - button->x();
        // Each button must reach its size hint unless the room is smaller, then the room less 4
        // pixels; for example a hint of 80 with room 60 requires at least 56.
        EXPECT_GE(button->width(), std::min(button->sizeHint().width(), room - 4))
            << button->text().toStdString();
    }
    destroy_window(search);

    // In the About box, "A Record Collection Database" stops short of OK beside it.
    HWND about = create_dialog("AboutBox", nullptr, recording_dialog);
    ASSERT_NE(about, nullptr);
    QWidget* ok = widget_of(dialog_item(about, IDOK));
    for (HWND control : about->children) {
        QWidget* widget = widget_of(control);
        // A control counts as beside OK when it is not OK, its top is no lower than OK's bottom,
        // and it starts left of OK.
        bool beside_ok =
            widget != ok && widget->y() <= ok->geometry().bottom() && widget->x() < ok->x();
        if (beside_ok) {
            EXPECT_LT(widget->geometry().right(), ok->x()) << control->text;
        }
    }
    destroy_window(about);
}

TEST_F(QtDialogTemplates, TheIconStaticShowsTheApplicationIcon) {
    HWND about = create_dialog("AboutBox", nullptr, recording_dialog);
    ASSERT_NE(about, nullptr);
    QLabel* icon = nullptr;
    for (HWND control : about->children) {
        // The loop does not stop early, so if several icon statics exist the last one is checked.
        if ((control->style & SS_TYPEMASK) == SS_ICON)
            icon = qobject_cast<QLabel*>(widget_of(control));
    }
    ASSERT_NE(icon, nullptr);
    // A non-null pixmap shows that an image was actually set on the label.
    EXPECT_FALSE(icon->pixmap().isNull());
    destroy_window(about);
}

TEST_F(QtDialogTemplates, ALabelWithAMnemonicLeadsToTheNextControlThatTakesFocus) {
    HWND open = create_dialog("Open", nullptr, recording_dialog);
    ASSERT_NE(open, nullptr);
    // "Open &Database Name:" (900) leads to the name box (901); "&Files in"
    // (902) to the file list (904), which follows it in the tab order.
    EXPECT_EQ(item_widget<QLabel>(open, OPEN_DIALOG_BASE + NAME_LABEL)->buddy(),
              widget_of(dialog_item(open, OPEN_DIALOG_BASE + NAME_BOX)));
    EXPECT_EQ(item_widget<QLabel>(open, OPEN_DIALOG_BASE + LIST_LABEL)->buddy(),
              widget_of(dialog_item(open, OPEN_DIALOG_BASE + FILE_LIST)));
    // The directory line is a label with no mnemonic, so it has no buddy.
    EXPECT_EQ(item_widget<QLabel>(open, OPEN_DIALOG_BASE + DIRECTORY_LINE)->buddy(),
              nullptr);  // the directory line
    destroy_window(open);
}

}  // namespace
