// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/WebKitScrollbarPainter.h"

#include "htmlview/scrollbars/WebKitThumbCoverage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace htmlview {

namespace {

// A part's colour in its state: held, the pressed colour (the hover rule still matches, so
// without one the hover colour); under the pointer, the hover colour.
QColor inState(const QColor &rest, const QColor &hover, const QColor &pressed, bool over, bool held)
{
    if (held && pressed.isValid())
        return pressed;
    if ((held || over) && hover.isValid())
        return hover;
    return rest;
}

QColor thumbColour(const ScrollbarParts &parts, const WebKitBar &bar)
{
    return inState(bar.thumb, bar.hover, bar.pressed, parts.hovered == QStyle::SC_ScrollBarSlider,
                   parts.pressed == QStyle::SC_ScrollBarSlider);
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
    if (!first || along < 2 * radius || under.alpha() != 255)
        return false;
    painter.fillRect(horizontal ? body.adjusted(radius, 0, -radius, 0)
                                : body.adjusted(0, radius, 0, -radius),
                     thumb);
    // A see-through thumb's ends: its colour over the bar, covered as an opaque one's.
    const QColor solid = blendOver(thumb, under);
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
            const QColor colour(blend(solid.red(), under.red()),
                                blend(solid.green(), under.green()),
                                blend(solid.blue(), under.blue()));
            const QPoint at = horizontal ? body.topLeft() + QPoint(offset, i)
                                         : body.topLeft() + QPoint(i, offset);
            painter.fillRect(QRect(at, QSize(1, 1)), colour);
        }
    }
    return true;
}

// A rectangle with rounded corners, antialiased, its radius shrunk to half a side as CSS has it;
// square corners fill whole pixels.
void fillRounded(QPainter &painter, const QRect &rect, qreal radius, const QColor &colour)
{
    if (rect.isEmpty())
        return;
    if (radius <= 0) {
        painter.fillRect(rect, colour);
        return;
    }
    const QRectF body(rect);
    radius = std::min({ radius, body.width() / 2, body.height() / 2 });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(body, radius, radius);
    painter.restore();
}

// A rectangle whose corners are rounded by a percentage of each side: ellipses of a share of its
// width across and of its height along, scaled down together where opposite corners would meet,
// as CSS has it. Each pixel is covered by its centre's distance from the edge, half a pixel
// either side, as analytic antialiasing covers it.
void fillRoundedByShare(QPainter &painter, const QRect &rect, double percent, const QColor &colour)
{
    if (rect.isEmpty())
        return;
    const double width = rect.width(), height = rect.height();
    double rx = width * percent / 100, ry = height * percent / 100;
    const double scale = std::min({ 1.0, width / (2 * rx), height / (2 * ry) });
    rx *= scale;
    ry *= scale;
    for (int py = 0; py < rect.height(); ++py) {
        for (int px = 0; px < rect.width(); ++px) {
            // The pixel's centre's distance from the edge, from the ellipse's own equation.
            const double x = px + 0.5, y = py + 0.5;
            const double cx = x < rx ? rx : (x > width - rx ? width - rx : x);
            const double cy = y < ry ? ry : (y > height - ry ? height - ry : y);
            double distance;
            if (cx == x && cy == y)
                distance = -std::min({ x, width - x, y, height - y });
            else if (cx == x)
                distance = -std::min(y, height - y);
            else if (cy == y)
                distance = -std::min(x, width - x);
            else {
                const double dx = x - cx, dy = y - cy;
                const double f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1;
                const double gx = 2 * dx / (rx * rx), gy = 2 * dy / (ry * ry);
                distance = f / std::sqrt(gx * gx + gy * gy);
            }
            const double share = std::clamp(0.5 - distance, 0.0, 1.0);
            if (share <= 0)
                continue;
            // Blended over what is painted there already: a thumb's edge over the track's own.
            QColor pixel = colour;
            pixel.setAlphaF(static_cast<float>(colour.alphaF() * share));
            painter.fillRect(QRect(rect.topLeft() + QPoint(px, py), QSize(1, 1)), pixel);
        }
    }
}

// The thumb's border: the ring between its outline and the outline inset by the border.
void strokeBorder(QPainter &painter, const QRect &rect, qreal radius, int width,
                  const QColor &colour)
{
    const QRectF outer(rect);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    QPainterPath ring;
    const qreal r = std::min({ radius, outer.width() / 2, outer.height() / 2 });
    ring.addRoundedRect(outer, r, r);
    if (!inner.isEmpty()) {
        QPainterPath hole;
        const qreal ri = std::max<qreal>(0, r - width);
        hole.addRoundedRect(inner, ri, ri);
        ring = ring.subtracted(hole);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    painter.fillPath(ring, colour);
    painter.restore();
}

// The buttons at one end of the bar, in `area`, one after the other along the bar. Where the
// end has two, the state of the end's part goes to the outer one: the pane scrolls the same way
// with either.
void paintButtons(QPainter &painter, const QRect &area, bool horizontal, double scale,
                  const WebKitButton &first, const WebKitButton &second, bool atStart, bool over,
                  bool held)
{
    if (area.isEmpty())
        return;
    const int along = horizontal ? area.width() : area.height();
    // The first as long as it is, scaled; the second whatever is left.
    const int split = first.length == 0 ? 0
        : second.length == 0            ? along
                             : std::min(along, static_cast<int>(std::lround(first.length * scale)));
    const auto piece = [&](int from, int length) {
        return horizontal ? QRect(area.left() + from, area.top(), length, area.height())
                          : QRect(area.left(), area.top() + from, area.width(), length);
    };
    const std::pair<QRect, const WebKitButton *> buttons[]
        = { { piece(0, split), &first }, { piece(split, along - split), &second } };
    for (const auto &[rect, button] : buttons) {
        if (rect.isEmpty() || button->length == 0)
            continue;
        const bool outer = atStart ? button == &first || first.length == 0
                                   : button == &second || second.length == 0;
        const QColor colour = inState(button->background, button->hover, button->pressed,
                                      outer && over, outer && held);
        if (colour.isValid())
            painter.fillRect(rect, colour);
        const int border = static_cast<int>(std::lround(button->border * scale));
        if (border > 0 && button->borderColour.isValid() && button->borderColour.alpha() > 0)
            strokeBorder(painter, rect, 0, border, button->borderColour);
    }
}

} // namespace

void paintWebKitScrollbar(QPainter &painter, const ScrollbarParts &parts, const WebKitBar &bar,
                          const QColor &canvas)
{
    const QRect whole = parts.subLine.united(parts.addLine).united(parts.groove);
    const bool horizontal = parts.orientation == Qt::Horizontal;
    // What lies under the thumb, for the thumb's measured ends: the parts beneath it blended
    // over the canvas.
    QColor under = canvas;
    // The bar and its track take their states while the pointer is over any of the bar's parts
    // or one is held; a track piece, a thumb or a button while it is the part.
    const bool overBar = parts.hovered != QStyle::SC_None;
    const bool heldBar = parts.pressed != QStyle::SC_None;
    const QColor background
        = inState(bar.background, bar.backgroundHover, bar.backgroundPressed, overBar, heldBar);
    const QColor track = inState(bar.track, bar.trackHover, bar.trackPressed, overBar, heldBar);
    if (background.isValid()) {
        painter.fillRect(whole, background);
        under = blendOver(background, under);
    }
    if (track.isValid() && bar.trackRadiusPercent > 0) {
        fillRoundedByShare(painter, parts.groove, bar.trackRadiusPercent, track);
        under = blendOver(track, under);
    } else if (track.isValid()) {
        // A rounded track's ends are covered as a thumb's of the same width and radius.
        const int across = horizontal ? parts.groove.height() : parts.groove.width();
        const int radius = std::min(bar.trackRadius, across / 2);
        if (radius <= 0 || parts.scale != 1.0
            || !paintMeasuredThumb(painter, parts.groove, horizontal, radius, track, under))
            fillRounded(painter, parts.groove, bar.trackRadius * parts.scale, track);
        under = blendOver(track, under);
    }
    paintButtons(painter, parts.subLine, horizontal, parts.scale, bar.backStart, bar.forwardStart,
                 true, parts.hovered == QStyle::SC_ScrollBarSubLine,
                 parts.pressed == QStyle::SC_ScrollBarSubLine);
    paintButtons(painter, parts.addLine, horizontal, parts.scale, bar.backEnd, bar.forwardEnd,
                 false, parts.hovered == QStyle::SC_ScrollBarAddLine,
                 parts.pressed == QStyle::SC_ScrollBarAddLine);
    // The pieces either side of the thumb; with no thumb, one piece the whole track.
    const auto piece = [&](QStyle::SubControl part) {
        return inState(bar.trackPiece, bar.trackPieceHover, bar.trackPiecePressed,
                       parts.hovered == part, parts.pressed == part);
    };
    if (parts.showThumb && bar.thumb.isValid()) {
        for (const auto &[rect, part] :
             { std::pair { parts.subPage, QStyle::SC_ScrollBarSubPage },
               std::pair { parts.addPage, QStyle::SC_ScrollBarAddPage } }) {
            if (const QColor colour = piece(part); colour.isValid())
                painter.fillRect(rect, colour);
        }
    } else if (bar.trackPiece.isValid()) {
        painter.fillRect(parts.groove, bar.trackPiece);
    }
    if (!parts.showThumb || parts.slider.isEmpty())
        return;
    const int border = static_cast<int>(std::lround(bar.thumbBorder * parts.scale));
    const QColor thumb = thumbColour(parts, bar);
    const bool ringShows
        = border > 0 && bar.thumbBorderColour.isValid() && bar.thumbBorderColour.alpha() > 0;
    if (thumb.isValid() && bar.thumbRadiusPercent > 0) {
        // The percentage of the thumb's own box, inside its border where the colour is clipped.
        const int inset = bar.thumbClipped ? border : 0;
        fillRoundedByShare(painter, parts.slider.adjusted(inset, inset, -inset, -inset),
                           bar.thumbRadiusPercent, thumb);
        return;
    }
    if (thumb.isValid() && !ringShows && bar.thumbRadius > 0 && parts.scale == 1.0) {
        // Without a visible border the thumb's colour is one rounded rectangle: the whole thumb,
        // or, clipped to the padding box, the thumb inset by the border, its radius what is left
        // of the outer one once that is shrunk to half the thumb's width.
        const int inset = bar.thumbClipped ? border : 0;
        const int across = horizontal ? parts.slider.height() : parts.slider.width();
        const int radius = std::min(bar.thumbRadius, across / 2) - inset;
        if (radius > 0
            && paintMeasuredThumb(painter, parts.slider.adjusted(inset, inset, -inset, -inset),
                                  horizontal, radius, thumb, under))
            return;
    }
    const qreal radius = bar.thumbRadius * parts.scale;
    // background-clip keeps the thumb's colour inside its border, whose corners are rounded by
    // what is left of the radius.
    if (thumb.isValid()) {
        if (bar.thumbClipped)
            fillRounded(painter, parts.slider.adjusted(border, border, -border, -border),
                        std::max<qreal>(0, radius - border), thumb);
        else
            fillRounded(painter, parts.slider, radius, thumb);
    }
    if (border > 0 && bar.thumbBorderColour.isValid() && bar.thumbBorderColour.alpha() > 0)
        strokeBorder(painter, parts.slider, radius, border, bar.thumbBorderColour);
}

QColor webkitCornerColour(const WebKitBar &bar)
{
    return bar.corner.isValid() ? bar.corner : QColor(Qt::white);
}

QColor blendOver(const QColor &top, const QColor &base)
{
    const int a = top.alpha();
    const auto mix
        = [a](int upper, int lower) { return (upper * a + lower * (255 - a) + 127) / 255; };
    return QColor(mix(top.red(), base.red()), mix(top.green(), base.green()),
                  mix(top.blue(), base.blue()));
}

} // namespace htmlview
