// SPDX-License-Identifier: MIT
#include "colorpicker/PixelPainter.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace colorpicker {

// Draws flat rectangles, edges, lines and small glyphs in whole device pixels on a borrowed
// painter. The constructor saves the painter's state and sets a transform that cancels the device
// pixel ratio; the destructor restores it. In between, one unit is one device pixel, so callers
// first turn logical rectangles into device ones with snap and pass those to the drawing methods.
// Lines are m_unit thick: 1 at a ratio of 1.5, 2 at 1.75.
PixelPainter::PixelPainter(QPainter &painter)
    : m_painter(painter)
    , m_ratio(painter.device() ? painter.device()->devicePixelRatio() : 1.0)
    // Lines thicken only from about 1.75 up: at 1.5 a two-pixel line looks heavier than the
    // design, and a one-pixel line is still sharp.
    , m_unit(std::max(1, static_cast<int>(std::floor(m_ratio + 0.25))))
{
    m_painter.save();
    // This replaces the painter's world transform instead of adding to it, so a translation or
    // scale set by the caller has no effect until the destructor runs.
    m_painter.setWorldTransform(QTransform::fromScale(1.0 / m_ratio, 1.0 / m_ratio));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
}

PixelPainter::~PixelPainter()
{
    m_painter.restore();
}

QRect PixelPainter::snap(const QRectF &logical) const
{
    // Each edge is rounded by itself, never the width. At a ratio of 1.25, spans 0 to 18 and 18 to
    // 36 become 0 to 23 and 23 to 45: the widths differ by a pixel, but there is no gap or
    // overlap.
    const auto at = [this](qreal v) { return static_cast<int>(std::lround(v * m_ratio)); };
    const int left = at(logical.left());
    const int top = at(logical.top());
    return QRect(left, top, at(logical.right()) - left, at(logical.bottom()) - top);
}

void PixelPainter::fill(const QRect &device, TColor color)
{
    m_painter.fillRect(device, toolkit::toQColor(color));
}

void PixelPainter::frame(const QRect &device, TColor color)
{
    const QColor c = toolkit::toQColor(color);
    const int u = m_unit;
    const QRect r = device;
    m_painter.fillRect(QRect(r.left(), r.top(), r.width(), u), c);
    // QRect::bottom() is the last row inside, hence the + 1: with top 0, height 10 and u 2 the
    // strip starts at row 8 and covers rows 8 and 9.
    m_painter.fillRect(QRect(r.left(), r.bottom() - u + 1, r.width(), u), c);
    m_painter.fillRect(QRect(r.left(), r.top(), u, r.height()), c);
    m_painter.fillRect(QRect(r.right() - u + 1, r.top(), u, r.height()), c);
}

void PixelPainter::edge(QRect r, TColor outerTopLeft, TColor innerTopLeft, TColor innerBottomRight,
                        TColor outerBottomRight)
{
    const int u = m_unit;
    for (const auto &[topLeft, bottomRight] : { std::pair { outerTopLeft, outerBottomRight },
                                                std::pair { innerTopLeft, innerBottomRight } }) {
        const QColor light = toolkit::toQColor(topLeft);
        const QColor dark = toolkit::toQColor(bottomRight);
        // Bottom-right first, so the top-left line owns the two far corners as Windows draws it.
        m_painter.fillRect(QRect(r.left(), r.bottom() - u + 1, r.width(), u), dark);
        m_painter.fillRect(QRect(r.right() - u + 1, r.top(), u, r.height()), dark);
        // The light strips stop u short of the far ends, so the top-right and bottom-left corners
        // keep the dark colour.
        m_painter.fillRect(QRect(r.left(), r.top(), r.width() - u, u), light);
        m_painter.fillRect(QRect(r.left(), r.top(), u, r.height() - u), light);
        // The second pass draws the inner ring directly inside the first; r is a copy, so the
        // caller's rectangle is untouched.
        r.adjust(u, u, -u, -u);
    }
}

void PixelPainter::raisedEdge(const QRect &device)
{
    edge(device, toolkit::cl3DLight, toolkit::clBtnHighlight, toolkit::clBtnShadow,
         toolkit::cl3DDkShadow);
}

void PixelPainter::thinEdge(const QRect &r, bool sunken)
{
    const int u = m_unit;
    const QColor light = toolkit::toQColor(toolkit::clBtnHighlight);
    const QColor dark = toolkit::toQColor(toolkit::clBtnShadow);
    const QColor &topLeft = sunken ? dark : light;
    const QColor &bottomRight = sunken ? light : dark;
    m_painter.fillRect(QRect(r.left(), r.bottom() - u + 1, r.width(), u), bottomRight);
    m_painter.fillRect(QRect(r.right() - u + 1, r.top(), u, r.height()), bottomRight);
    m_painter.fillRect(QRect(r.left(), r.top(), r.width() - u, u), topLeft);
    m_painter.fillRect(QRect(r.left(), r.top(), u, r.height() - u), topLeft);
}

void PixelPainter::etchedLine(int x, int top, int bottom)
{
    const int u = m_unit;
    // The bottom is exclusive here, and the two strips together take 2 * u pixels from x to the
    // right.
    m_painter.fillRect(QRect(x, top, u, bottom - top), toolkit::toQColor(toolkit::clBtnShadow));
    m_painter.fillRect(QRect(x + u, top, u, bottom - top),
                       toolkit::toQColor(toolkit::clBtnHighlight));
}

void PixelPainter::downArrow(const QRect &area, TColor color)
{
    // Seven pixels wide and four high at 1x; at other scales the rows are whole device pixels,
    // each one narrower by a pixel at either end, so the slopes stay clean.
    const int rows = std::max(2, static_cast<int>(std::lround(4 * m_ratio)));
    // An odd width makes the last row a single pixel: at a ratio of 1.5 there are 6 rows, from 11
    // pixels down to 1.
    const int width = 2 * rows - 1;
    const int left = area.left() + (area.width() - width) / 2;
    const int top = area.top() + (area.height() - rows) / 2;
    const QColor c = toolkit::toQColor(color);
    for (int row = 0; row < rows; ++row)
        m_painter.fillRect(QRect(left + row, top + row, width - 2 * row, 1), c);
}

void PixelPainter::focusRect(const QRect &r, TColor color)
{
    // Dots of a whole line width, so the pattern stays crisp at every scale.
    const int u = m_unit;
    const QColor c = toolkit::toQColor(color);
    // Only whole dots are drawn. With u 2 and a width of 9 they start at 0 and 4; one at 8 would
    // reach past the right edge.
    for (int x = r.left(); x + u <= r.right() + 1; x += 2 * u) {
        m_painter.fillRect(QRect(x, r.top(), u, u), c);
        m_painter.fillRect(QRect(x, r.bottom() - u + 1, u, u), c);
    }
    for (int y = r.top(); y + u <= r.bottom() + 1; y += 2 * u) {
        m_painter.fillRect(QRect(r.left(), y, u, u), c);
        m_painter.fillRect(QRect(r.right() - u + 1, y, u, u), c);
    }
}

} // namespace colorpicker
