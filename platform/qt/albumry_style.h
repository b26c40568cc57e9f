// Qt's own look, with two changes that the dialogs need: a grayed menu item
// can be highlighted, and shows it, as menus always allowed (F1 over it asks
// for its help), and the label of a check box or radio button sits close to its mark, so
// that it fits the room the dialog templates give it.
#pragma once

#include <QProxyStyle>

class AlbumryStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
