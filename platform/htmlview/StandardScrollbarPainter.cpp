#include "htmlview/StandardScrollbarPainter.h"

#include <QPainter>

#include <algorithm>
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
    const qreal radius = (horizontal ? body.height() : body.width()) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawRoundedRect(QRectF(body), radius, radius);
    painter.restore();
}

} // namespace htmlview
