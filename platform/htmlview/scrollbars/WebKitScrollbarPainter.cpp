// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/WebKitScrollbarPainter.h"

#include "htmlview/scrollbars/WebKitThumbCoverage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace htmlview {

namespace {

// The thumb's colour in its state: held down, the pressed colour (the hover rule still matches,
// so without one the hover colour); under the pointer, the hover colour.
QColor thumbColour(const ScrollbarParts &parts, const WebKitBar &bar)
{
    if (parts.pressed == QStyle::SC_ScrollBarSlider) {
        if (bar.pressed.isValid())
            return bar.pressed;
        if (bar.hover.isValid())
            return bar.hover;
    } else if (parts.hovered == QStyle::SC_ScrollBarSlider && bar.hover.isValid()) {
        return bar.hover;
    }
    return bar.thumb;
}

// Where the coverage of a thumb's ends starts in the measured table, for a bar `across` pixels
// wide; nothing for a width that was not measured.
std::optional<std::size_t> coverageStart(int across, int radius, bool horizontal)
{
    std::size_t at = 0;
    for (const int width : webkitthumb::barWidths) {
        for (int r = 1; r <= webkitthumb::maxRadius; ++r) {
            if (width == across && r == radius)
                return at + (horizontal ? 2 * std::size_t(r) * std::size_t(width) : 0);
            at += 4 * std::size_t(r) * std::size_t(width);
        }
    }
    return std::nullopt;
}

// The thumb with the rounded ends Chromium paints at 96 dpi, read from its rendering; false when
// the thumb is not of a size that was measured.
bool paintMeasuredThumb(QPainter &painter, const QRect &body, bool horizontal, int radius,
                        const QColor &thumb, const QColor &under)
{
    const int across = horizontal ? body.height() : body.width();
    const int along = horizontal ? body.width() : body.height();
    const std::optional<std::size_t> first = coverageStart(across, radius, horizontal);
    if (!first || along < 2 * radius || thumb.alpha() != 255 || under.alpha() != 255)
        return false;
    painter.fillRect(horizontal ? body.adjusted(radius, 0, -radius, 0)
                                : body.adjusted(0, radius, 0, -radius),
                     thumb);
    // The first `radius` lines start the thumb, the next `radius` end it.
    for (int k = 0; k < 2 * radius; ++k) {
        const std::uint8_t *coverage
            = webkitthumb::coverage + *first + std::size_t(k) * std::size_t(across);
        const int offset = k < radius ? k : along - 2 * radius + k;
        for (int i = 0; i < across; ++i) {
            const int c = coverage[i];
            // The thumb scaled by the coverage over 256, the bar by what is left rounding up:
            // of the formulas tried against Chromium's pixels (seven colour pairs, three radii)
            // the nearest, one level off in one channel value in twenty; the coverage Chromium
            // works with is finer than the 8 bits measured.
            const auto blend = [c](int over, int base) {
                return ((over * (c + 1)) >> 8) + ((base * (255 - c) + 255) >> 8);
            };
            const QColor colour(blend(thumb.red(), under.red()),
                                blend(thumb.green(), under.green()),
                                blend(thumb.blue(), under.blue()));
            const QPoint at = horizontal ? body.topLeft() + QPoint(offset, i)
                                         : body.topLeft() + QPoint(i, offset);
            painter.fillRect(QRect(at, QSize(1, 1)), colour);
        }
    }
    return true;
}

// What lies under the thumb: the bar's background blended over the canvas.
QColor under(const WebKitBar &bar, const QColor &canvas)
{
    if (!bar.background.isValid())
        return canvas;
    const int a = bar.background.alpha();
    const auto mix = [a](int over, int base) { return (over * a + base * (255 - a) + 127) / 255; };
    return QColor(mix(bar.background.red(), canvas.red()),
                  mix(bar.background.green(), canvas.green()),
                  mix(bar.background.blue(), canvas.blue()));
}

} // namespace

void paintWebKitScrollbar(QPainter &painter, const ScrollbarParts &parts, const WebKitBar &bar,
                          const QColor &canvas)
{
    const QRect whole = parts.subLine.united(parts.addLine).united(parts.groove);
    if (bar.background.isValid())
        painter.fillRect(whole, bar.background);
    if (!parts.showThumb || !bar.thumb.isValid() || parts.slider.isEmpty())
        return;
    const QColor thumb = thumbColour(parts, bar);
    const bool horizontal = parts.orientation == Qt::Horizontal;
    if (bar.thumbRadius <= 0) {
        painter.fillRect(parts.slider, thumb);
        return;
    }
    if (parts.scale == 1.0
        && paintMeasuredThumb(painter, parts.slider, horizontal, bar.thumbRadius, thumb,
                              under(bar, canvas)))
        return;
    // Radii larger than half a side shrink as CSS has it, keeping their proportion.
    const QRectF body(parts.slider);
    const qreal radius
        = std::min({ bar.thumbRadius * parts.scale, body.width() / 2, body.height() / 2 });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawRoundedRect(body, radius, radius);
    painter.restore();
}

QColor webkitCornerColour(const WebKitBar &bar)
{
    return bar.corner.isValid() ? bar.corner : QColor(Qt::white);
}

} // namespace htmlview
