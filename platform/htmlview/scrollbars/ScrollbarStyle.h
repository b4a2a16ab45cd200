// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/ScrollbarLook.h"

#include <QCommonStyle>

namespace htmlview {

// The style of a view's scroll bars: Qt's common scroll bar geometry (square buttons at both
// ends, a proportional thumb between them) with the classic metrics, drawn in the page's look.
// QScrollBar reports the part held down through the option, so the bars need no code of their
// own. Sizes scale with the widget's logical DPI.
class ScrollbarStyle : public QCommonStyle
{
    Q_OBJECT

public:
    explicit ScrollbarStyle(QObject *parent = nullptr);

    // Bars drawn by this style repaint only when told to.
    void setLook(const ScrollbarLook &look) { m_look = look; }

    // The classic bar's thickness and the width of one bevel line, in device-independent pixels.
    static int extent(const QWidget *widget);
    // The thickness of the bars in the current look: the classic 16 pixels, or the 15 of the
    // standard bar as Chromium draws it (10 when thin, none when hidden), or the width the
    // page's ::-webkit-scrollbar rule gives the WebKit bar (its height the horizontal one's,
    // else the browser's 15).
    int thickness(const QWidget *widget, Qt::Orientation orientation = Qt::Vertical) const;
    static int unit(const QWidget *widget);

    // The square where a vertical and a horizontal bar meet.
    void drawCorner(QPainter &painter, const QRect &rect) const;

    void polish(QWidget *widget) override;
    using QCommonStyle::polish;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    ScrollbarLook m_look;
};

} // namespace htmlview
