// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QPainter>
#include <QRect>
#include <QRectF>

namespace colorpicker {

// Paints in whole device pixels: logical rectangles are snapped edge by edge, so neighbours share
// their borders exactly and one-pixel lines stay sharp at fractional scale factors.
class PixelPainter
{
public:
    explicit PixelPainter(QPainter &painter);
    ~PixelPainter();
    PixelPainter(const PixelPainter &) = delete;
    PixelPainter &operator=(const PixelPainter &) = delete;

    // The width of a one-pixel line, in device pixels.
    int unit() const { return m_unit; }

    QRect snap(const QRectF &logical) const;

    void fill(const QRect &device, TColor color);
    void frame(const QRect &device, TColor color);
    // Two-pixel classic edge: outer and inner colours for the top-left, then the bottom-right.
    void edge(QRect device, TColor outerTopLeft, TColor innerTopLeft, TColor innerBottomRight,
              TColor outerBottomRight);
    void raisedEdge(const QRect &device);
    // A one-pixel edge, for flat buttons: light top-left and shadow bottom-right, or the reverse.
    void thinEdge(const QRect &device, bool sunken);
    // A vertical etched line: shadow, then highlight to its right.
    void etchedLine(int x, int top, int bottom);
    // The classic downward arrow glyph centred in the area.
    void downArrow(const QRect &device, TColor color);
    // The classic dotted keyboard-focus rectangle: one-pixel dots with one-pixel gaps along
    // the rectangle's inner edge.
    void focusRect(const QRect &device, TColor color);

private:
    QPainter &m_painter;
    qreal m_ratio;
    int m_unit;
};

} // namespace colorpicker
