#include "htmlview/StandardScrollbarPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace htmlview {

namespace {

// An arrow triangle centred in its button: a base across the bar, inset like the thumb, and
// half as high as wide, pointing away from the track. Drawn row by row so its edges are crisp
// steps, as the browser draws them.
void drawTriangle(QPainter &painter, const QRect &button, Qt::ArrowType direction, int inset,
                  const QColor &colour)
{
    if (button.isEmpty())
        return;
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const int across = vertical ? button.width() : button.height();
    const int along = vertical ? button.height() : button.width();
    const int base = across - 2 * inset;
    if (base < 2)
        return;
    const int height = (base + 1) / 2;
    const int start = (along - height) / 2;
    for (int i = 0; i < height; ++i) {
        // Rows go top to bottom (left to right); step is the row's distance from the tip.
        const bool tipFirst = direction == Qt::UpArrow || direction == Qt::LeftArrow;
        const int step = tipFirst ? i : height - 1 - i;
        const int width = base - 2 * (height - 1 - step);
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
    const QRect body = parts.slider.adjusted(inset, inset, -inset, -inset);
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
