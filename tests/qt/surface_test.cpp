// A top-level window shows its retained surface: text in its colour (with the
// background box when opaque) and bitmap copies, over the class background.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QToolTip>

#include "platform/draw.h"
#include "platform/qt/screenshot.h"
#include "qt_fixture.h"

namespace {

constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF PANEL = RGB(200, 200, 200);
constexpr COLORREF RED = RGB(255, 0, 0);

// A 2 x 2 bitmap, 4 bits per pixel, bottom-up: red, green / blue, white seen from the top.
void paint_test_bitmap(HDC dc, int x, int y) {
    BitmapInfoHeader info;
    info.width = 2;
    info.height = 2;
    info.bit_count = 4;
    info.colors_used = 4;
    const std::uint8_t colours[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    const std::uint8_t bits[] = {0x23, 0, 0, 0, 0x01, 0, 0, 0};  // bottom row first
    set_dib_bits_to_device(dc, x, y, 2, 2, 0, 0, 0, 2, bits, info, colours, DIB_RGB_COLORS);
}

LRESULT painting_window(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        PaintStruct paint;
        HDC dc = begin_paint(window, &paint);
        paint_test_bitmap(dc, 10, 10);
        end_paint(window, &paint);
        HDC text = get_dc(window);
        set_bk_mode(text, OPAQUE);
        set_bk_color(text, PANEL);
        set_text_color(text, BLUE);
        text_out(text, 100, 50, "MMMM");
        release_dc(window, text);
        return 0;
    }
    return default_window_proc(window, message, wparam, lparam);
}

QColor colour(COLORREF c) {
    return QColor(int(red_of(c)), int(green_of(c)), int(blue_of(c)));
}

class QtSurface : public QtTest {};

TEST_F(QtSurface, TheClientAreaShowsTextAndBitmapsFromTheSurface) {
    register_window_class({"QtSurfaceTest", painting_window, "", "", RGB(255, 255, 255)});
    HWND window = create_window("QtSurfaceTest", "Surface", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 300, 200, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    show_window(window, SW_SHOW);
    update_window(window);
    settle();

    auto* main = dynamic_cast<QMainWindow*>(widget_of(window));
    ASSERT_NE(main, nullptr);
    QWidget* client = main->centralWidget();
    Rect layer_client = client_rect(window);
    EXPECT_EQ(client->size(), QSize(layer_client.right, layer_client.bottom));

    QImage image = client->grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), colour(RED));
    EXPECT_EQ(image.pixelColor(11, 10), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 11), colour(BLUE));
    EXPECT_EQ(image.pixelColor(11, 11), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(255, 255, 255)) << "the class background";

    // The text's box: its top-left corner lies in the opaque background, and
    // its strokes are in the text colour (blended with the box at their edges).
    EXPECT_EQ(image.pixelColor(100, 50), colour(PANEL));
    QFontMetrics metrics(client->font());
    QRect box(100, 50, metrics.horizontalAdvance("MMMM"), metrics.height());
    int blue = 0, other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() - pixel.red() > 100 && pixel.red() == pixel.green())
                ++blue;
            else if (pixel != colour(PANEL) && pixel.blue() - pixel.red() <= 0)
                ++other;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0) << "only the box and the blue text";
    EXPECT_EQ(image.pixelColor(box.right() + 3, box.center().y()), QColor(255, 255, 255));

    // The screenshot shows the same client area where the window stands.
    QImage screen = picture_of_windows();
    QPoint origin = client->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(screen.pixelColor(origin + QPoint(10, 10)), colour(RED));
    destroy_window(window);
}

// A cell filled after a wider text hides all of it, whatever the font; text
// is measured as the surface draws it; a region's tooltip shows on hover.
TEST_F(QtSurface, AFilledCellHidesTheTextBeneathAndTooltipsShow) {
    register_window_class({"QtCellTest", default_window_proc, "", "", RGB(255, 255, 255)});
    HWND window = create_window("QtCellTest", "Cells", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 300, 200, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    show_window(window, SW_SHOW);
    settle();
    auto* main = dynamic_cast<QMainWindow*>(widget_of(window));
    ASSERT_NE(main, nullptr);
    QWidget* client = main->centralWidget();
    EXPECT_EQ(window_text_width("16000"), QFontMetrics(client->font()).horizontalAdvance("16000"));
    EXPECT_EQ(window_line_height(), QFontMetrics(client->font()).height());

    HDC dc = get_dc(window);
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, PANEL);
    set_text_color(dc, BLUE);
    text_out(dc, 20, 40, "16000");
    const Rect cell{20, 40, 120, 40 + window_line_height()};
    fill_rect(dc, cell, PANEL);
    text_out(dc, 20, 40, "0   ");
    release_dc(window, dc);
    set_region_tooltip(window, cell, "the whole name");
    settle();

    const QImage image = client->grab().toImage();
    const int zero_end = 20 + window_text_width("0");
    int left_over = 0;
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = zero_end + 1; x < cell.right; ++x) {
            if (image.pixelColor(x, y) != colour(PANEL)) ++left_over;
        }
    }
    EXPECT_EQ(left_over, 0) << "no digit of 16000 beyond the new 0";

    QHelpEvent hover(QEvent::ToolTip, QPoint(30, 45), client->mapToGlobal(QPoint(30, 45)));
    QApplication::sendEvent(client, &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("the whole name"));
    QToolTip::hideText();
    destroy_window(window);
}

}  // namespace
