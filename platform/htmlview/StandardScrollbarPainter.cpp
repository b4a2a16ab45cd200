// SPDX-License-Identifier: MIT
#include "htmlview/StandardScrollbarPainter.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace htmlview {

namespace {

// An arrow triangle in its button: a base across the bar, inset like the thumb, a 1-pixel tip,
// half as high as wide. Chromium does not centre it along the button: measured from its
// 15-pixel bar, the up arrow sits a pixel towards the track, the left one centred, the right
// one a pixel and the down one two pixels towards the bar's start. Drawn row by row so its
// edges are crisp steps, as the browser draws them.
void drawTriangle(QPainter &painter, const QRect &button, Qt::ArrowType direction, int inset,
                  const QColor &colour)
{
    if (button.isEmpty())
        return;
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const int across = vertical ? button.width() : button.height();
    const int along = vertical ? button.height() : button.width();
    int base = across - 2 * inset;
    if (base < 1)
        return;
    base -= 1 - base % 2; // an odd base, so that the tip is one pixel
    const int height = (base + 1) / 2;
    int shift = 0;
    switch (direction) {
    case Qt::UpArrow:
        shift = 1;
        break;
    case Qt::DownArrow:
        shift = -2;
        break;
    case Qt::RightArrow:
        shift = -1;
        break;
    default:
        break;
    }
    const int start = std::clamp((along - height) / 2 + shift, 0, std::max(0, along - height));
    const bool tipFirst = direction == Qt::UpArrow || direction == Qt::LeftArrow;
    for (int i = 0; i < height; ++i) {
        // Rows go top to bottom (left to right); step is the row's distance from the tip.
        const int step = tipFirst ? i : height - 1 - i;
        const int width = 2 * step + 1;
        const int offset = (across - width) / 2;
        const QRect row = vertical
            ? QRect(button.left() + offset, button.top() + start + i, width, 1)
            : QRect(button.left() + start + i, button.top() + offset, 1, width);
        painter.fillRect(row, colour);
    }
}

// The inset of the thumb and of the arrow triangles from the bar's edges: 3 pixels at 96 dpi.
int insetOf(const ScrollbarParts &parts)
{
    return std::max(1, static_cast<int>(std::lround(3 * parts.scale)));
}

// How much of each pixel Chromium's 9-pixel-thick thumb covers at its rounded ends, at 96 dpi,
// out of 255, read from its rendering: a disc split across its middle row, rows 0-4 for the start
// of a thumb running down, rows 5-8 for its end, and columns 0-3 and 5-8 for a thumb running
// across. Its rasteriser leaves the disc a little lopsided; drawing the same coverage makes the
// two bars equal where QPainter's antialiasing would be up to 40 levels off.
constexpr int capThickness = 9;
constexpr std::array<std::array<quint8, capThickness>, capThickness> capCoverage = { {
    { 0, 9, 145, 220, 246, 219, 142, 9, 0 },
    { 55, 215, 255, 255, 255, 255, 255, 215, 49 },
    { 130, 255, 255, 255, 255, 255, 255, 255, 126 },
    { 215, 255, 255, 255, 255, 255, 255, 255, 200 },
    { 249, 255, 255, 255, 255, 255, 255, 255, 240 },
    { 215, 255, 255, 255, 255, 255, 255, 255, 200 },
    { 130, 255, 255, 255, 255, 255, 255, 255, 125 },
    { 6, 205, 255, 255, 255, 255, 255, 209, 6 },
    { 0, 9, 142, 219, 246, 220, 142, 9, 0 },
} };

// A channel of `over` laid on `under` at `coverage` of 255, rounded to the nearest level.
int blend(int over, int under, int coverage)
{
    return (over * coverage + under * (255 - coverage) + 127) / 255;
}

// The thumb with Chromium's ends, over an opaque track; false when the thumb is not the size the
// coverage was read at.
bool paintMeasuredThumb(QPainter &painter, const QRect &body, bool horizontal, double scale,
                        const QColor &thumb, const QColor &track)
{
    const int across = horizontal ? body.height() : body.width();
    const int along = horizontal ? body.width() : body.height();
    if (scale != 1.0 || across != capThickness || along < capThickness || thumb.alpha() != 255
        || track.alpha() != 255)
        return false;
    // A thumb running down starts with the disc's middle row; one running across is full at
    // the middle column.
    const int startRows = capThickness / 2 + (horizontal ? 0 : 1);
    constexpr int endRows = capThickness / 2;
    painter.fillRect(horizontal ? body.adjusted(startRows, 0, -endRows, 0)
                                : body.adjusted(0, startRows, 0, -endRows),
                     thumb);
    for (int i = 0; i < capThickness; ++i) {
        if (i >= startRows && i < capThickness - endRows)
            continue;
        // Row i of the disc (column i across) lies at `offset` along the thumb.
        const int offset = i < startRows ? i : along - capThickness + i;
        for (int j = 0; j < capThickness; ++j) {
            const int coverage = horizontal ? capCoverage[j][i] : capCoverage[i][j];
            if (coverage == 0)
                continue;
            const QColor colour(blend(thumb.red(), track.red(), coverage),
                                blend(thumb.green(), track.green(), coverage),
                                blend(thumb.blue(), track.blue(), coverage));
            const QPoint at = horizontal ? body.topLeft() + QPoint(offset, j)
                                         : body.topLeft() + QPoint(j, offset);
            painter.fillRect(QRect(at, QSize(1, 1)), colour);
        }
    }
    return true;
}

} // namespace

void paintStandardScrollbar(QPainter &painter, const ScrollbarParts &parts, const QColor &thumb,
                            const QColor &track)
{
    const bool horizontal = parts.orientation == Qt::Horizontal;
    const QRect whole = parts.subLine.united(parts.addLine).united(parts.groove);
    painter.fillRect(whole, track);

    const int inset = insetOf(parts);
    // With nothing to scroll the arrows are drawn faint, over the bare track.
    QColor glyph = thumb;
    if (!parts.active)
        glyph.setAlphaF(0.5f);
    drawTriangle(painter, parts.subLine, horizontal ? Qt::LeftArrow : Qt::UpArrow, inset, glyph);
    drawTriangle(painter, parts.addLine, horizontal ? Qt::RightArrow : Qt::DownArrow, inset, glyph);

    if (!parts.showThumb)
        return;
    // The style has already inset the thumb along the track; here it is inset across it.
    const QRect body = horizontal ? parts.slider.adjusted(0, inset, 0, -inset)
                                  : parts.slider.adjusted(inset, 0, -inset, 0);
    if (body.isEmpty())
        return;
    if (paintMeasuredThumb(painter, body, horizontal, parts.scale, thumb, track))
        return;
    const qreal radius = (horizontal ? body.height() : body.width()) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawRoundedRect(QRectF(body), radius, radius);
    painter.restore();
}

} // namespace htmlview
