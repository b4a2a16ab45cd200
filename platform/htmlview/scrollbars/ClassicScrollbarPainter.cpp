// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/ClassicScrollbarPainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace htmlview {

namespace {

class Painter
{
public:
    Painter(QPainter &painter, const ScrollbarParts &parts, const ScrollbarColors &colors)
        : p(painter)
        , parts(parts)
        , c(colors)
    {
    }

    void paint() const
    {
        const bool horizontal = parts.orientation == Qt::Horizontal;
        if (parts.showThumb) {
            drawTrack(parts.subPage, pressed(QStyle::SC_ScrollBarSubPage));
            drawTrack(parts.addPage, pressed(QStyle::SC_ScrollBarAddPage));
            drawButton(parts.slider, false, faceOf(QStyle::SC_ScrollBarSlider));
        } else {
            // With no room left between the buttons, or nothing to scroll, the track shows bare.
            drawTrack(parts.groove, false);
        }
        drawArrow(parts.subLine, horizontal ? Qt::LeftArrow : Qt::UpArrow,
                  QStyle::SC_ScrollBarSubLine);
        drawArrow(parts.addLine, horizontal ? Qt::RightArrow : Qt::DownArrow,
                  QStyle::SC_ScrollBarAddLine);
    }

private:
    bool pressed(QStyle::SubControl control) const { return parts.pressed == control; }

    // The face of the thumb or an arrow button: the page's pressed colour while it is held (the
    // hover one still applies then), its hover colour under the pointer.
    QColor faceOf(QStyle::SubControl control) const
    {
        if (pressed(control)) {
            if (c.pressedFace.isValid())
                return c.pressedFace;
            if (c.hoverFace.isValid())
                return c.hoverFace;
        } else if (parts.hovered == control && c.hoverFace.isValid()) {
            return c.hoverFace;
        }
        return c.face;
    }

    void drawButton(const QRect &rect, bool pressed, const QColor &face) const
    {
        if (rect.isEmpty())
            return;
        const int u = parts.unit;
        if (pressed) {
            // A pressed arrow button lies flat: one shadow-coloured line around the face.
            p.fillRect(rect, c.shadow);
            p.fillRect(rect.adjusted(u, u, -u, -u), face);
            return;
        }
        const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
        // Outer ring first (bottom-right over top-left at the corners), then the inner ring.
        p.fillRect(QRect(x, y, w, h), c.darkShadow);
        p.fillRect(QRect(x, y, w - u, h - u), c.light3d);
        p.fillRect(QRect(x + u, y + u, w - 2 * u, h - 2 * u), c.shadow);
        p.fillRect(QRect(x + u, y + u, w - 3 * u, h - 3 * u), c.highlight);
        p.fillRect(QRect(x + 2 * u, y + 2 * u, w - 4 * u, h - 4 * u), face);
    }

    void drawArrow(const QRect &rect, Qt::ArrowType direction, QStyle::SubControl control) const
    {
        if (rect.isEmpty())
            return;
        const bool pressed = this->pressed(control);
        drawButton(rect, pressed, faceOf(control));

        const int u = parts.unit;
        // 7 pixels wide and 4 deep at 96 dpi; kept odd so the tip sits on one pixel column.
        int base = 2 * static_cast<int>(std::lround(3 * parts.scale)) + 1;
        const int room = std::min(rect.width(), rect.height()) - 4 * u;
        while (base > 1 && base > room)
            base -= 2;
        if (base < 1)
            return;
        const int depth = (base + 1) / 2;

        const bool horizontal = direction == Qt::LeftArrow || direction == Qt::RightArrow;
        const int glyphW = horizontal ? depth : base;
        const int glyphH = horizontal ? base : depth;
        int left = rect.x() + (rect.width() - glyphW) / 2;
        int top = rect.y() + (rect.height() - glyphH) / 2;
        if (pressed) {
            left += u;
            top += u;
        }

        const auto drawGlyph = [&](int dx, int dy, const QColor &color) {
            for (int row = 0; row < depth; ++row) {
                const int half = row; // the row nearest the tip is one pixel wide
                switch (direction) {
                case Qt::UpArrow:
                    p.fillRect(QRect(left + depth - 1 - half + dx, top + row + dy, 2 * half + 1, 1),
                               color);
                    break;
                case Qt::DownArrow:
                    p.fillRect(QRect(left + depth - 1 - half + dx, top + depth - 1 - row + dy,
                                     2 * half + 1, 1),
                               color);
                    break;
                case Qt::LeftArrow:
                    p.fillRect(QRect(left + row + dx, top + depth - 1 - half + dy, 1, 2 * half + 1),
                               color);
                    break;
                default:
                    p.fillRect(QRect(left + depth - 1 - row + dx, top + depth - 1 - half + dy, 1,
                                     2 * half + 1),
                               color);
                    break;
                }
            }
        };

        if (parts.active) {
            drawGlyph(0, 0, c.arrow);
        } else {
            // Disabled glyphs are engraved: a highlight copy one pixel down-right under a shadow
            // one.
            drawGlyph(u, u, c.highlight);
            drawGlyph(0, 0, c.shadow);
        }
    }

    void drawTrack(const QRect &rect, bool pressed) const
    {
        if (rect.isEmpty())
            return;
        if (pressed) {
            p.fillRect(rect, c.darkShadow);
            return;
        }
        if (!c.ditheredTrack) {
            p.fillRect(rect, c.track);
            return;
        }
        // A one-pixel checkerboard anchored to the bar, so it stays put while the thumb moves.
        QImage tile(2, 2, QImage::Format_RGB32);
        tile.setPixelColor(0, 0, c.highlight);
        tile.setPixelColor(1, 1, c.highlight);
        tile.setPixelColor(1, 0, c.face);
        tile.setPixelColor(0, 1, c.face);
        QBrush brush(tile);
        brush.setTransform(QTransform::fromScale(parts.unit, parts.unit));
        p.save();
        p.setBrushOrigin(0, 0);
        p.fillRect(rect, brush);
        p.restore();
    }

    QPainter &p;
    const ScrollbarParts &parts;
    const ScrollbarColors &c;
};

} // namespace

void paintClassicScrollbar(QPainter &painter, const ScrollbarParts &parts,
                           const ScrollbarColors &colors)
{
    Painter(painter, parts, colors).paint();
}

} // namespace htmlview
