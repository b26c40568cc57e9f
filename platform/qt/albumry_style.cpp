#include "platform/qt/albumry_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

int AlbumryStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* answer) const {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    // A separator in a menu bar puts the popups after it at the bar's right end.
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
}

int AlbumryStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void AlbumryStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // Qt's styles draw no highlight under a disabled item: a pale one, so the
    // user sees which item F1 would explain.
    if (element == CE_MenuItem && (option->state & State_Selected) &&
        !(option->state & State_Enabled)) {
        QColor pale = option->palette.color(QPalette::Active, QPalette::Highlight);
        pale.setAlpha(70);
        painter->fillRect(option->rect, pale);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
