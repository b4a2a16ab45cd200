// SPDX-License-Identifier: MIT
#include "htmlview/document/BorderPainter.h"

#include "htmlview/document/CssColors.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace htmlview {

namespace {

// The two tones of the 3-D border styles, made from the border's own colour.
QColor darkTone(const QColor &c)
{
    return QColor(c.red() * 2 / 3, c.green() * 2 / 3, c.blue() * 2 / 3, c.alpha());
}

QColor lightTone(const QColor &c)
{
    const auto up = [](int v) { return v + (255 - v) * 2 / 3; };
    return QColor(up(c.red()), up(c.green()), up(c.blue()), c.alpha());
}

enum class Side { Top, Right, Bottom, Left };

struct Widths
{
    int left, top, right, bottom;
};

// The band of one side between two depths, given as fractions of the border widths (0 = outer
// edge, 1 = inner edge); its ends are mitred where it meets the neighbouring sides.
QPolygon sideBand(Side side, const QRect &box, const Widths &w, double from, double to)
{
    // Exclusive edges of the rectangle inset by the given fraction of each border width.
    struct Edges
    {
        int l, t, r, b;
    };
    const auto at = [&](double f) {
        const auto part = [f](int width) { return static_cast<int>(std::lround(width * f)); };
        return Edges { box.left() + part(w.left), box.top() + part(w.top),
                       box.left() + box.width() - part(w.right),
                       box.top() + box.height() - part(w.bottom) };
    };
    const Edges o = at(from);
    const Edges i = at(to);
    switch (side) {
    case Side::Top:
        return QPolygon({ QPoint(o.l, o.t), QPoint(o.r, o.t), QPoint(i.r, i.t), QPoint(i.l, i.t) });
    case Side::Right:
        return QPolygon({ QPoint(o.r, o.t), QPoint(o.r, o.b), QPoint(i.r, i.b), QPoint(i.r, i.t) });
    case Side::Bottom:
        return QPolygon({ QPoint(o.l, o.b), QPoint(o.r, o.b), QPoint(i.r, i.b), QPoint(i.l, i.b) });
    case Side::Left:
    default:
        return QPolygon({ QPoint(o.l, o.t), QPoint(o.l, o.b), QPoint(i.l, i.b), QPoint(i.l, i.t) });
    }
}

void fillBand(QPainter *p, const QPolygon &band, const QColor &color)
{
    p->setPen(Qt::NoPen);
    p->setBrush(color);
    p->drawPolygon(band);
}

// Draws one side; returns the colour it was filled with when it is one band of one colour, the
// only sides whose corners are shared out along the diagonal afterwards.
std::optional<QColor> drawSide(QPainter *p, Side side, const litehtml::border &border,
                               const QRect &box, const Widths &w)
{
    const int width = (side == Side::Top || side == Side::Bottom)
        ? (side == Side::Top ? w.top : w.bottom)
        : (side == Side::Left ? w.left : w.right);
    if (width <= 0 || border.style == litehtml::border_style_none
        || border.style == litehtml::border_style_hidden)
        return std::nullopt;
    const QColor color = fromWebColor(border.color);
    if (color.alpha() == 0)
        return std::nullopt;
    const bool topLeft = side == Side::Top || side == Side::Left;

    switch (border.style) {
    case litehtml::border_style_inset:
    case litehtml::border_style_outset: {
        const bool dark = (border.style == litehtml::border_style_inset) == topLeft;
        const QColor tone = dark ? darkTone(color) : lightTone(color);
        fillBand(p, sideBand(side, box, w, 0, 1), tone);
        return tone;
    }
    case litehtml::border_style_groove:
    case litehtml::border_style_ridge: {
        const bool outerDark = (border.style == litehtml::border_style_groove) == topLeft;
        const QColor dark = darkTone(color), light = lightTone(color);
        fillBand(p, sideBand(side, box, w, 0, 0.5), outerDark ? dark : light);
        fillBand(p, sideBand(side, box, w, 0.5, 1), outerDark ? light : dark);
        break;
    }
    case litehtml::border_style_double:
        if (width >= 3) {
            fillBand(p, sideBand(side, box, w, 0, 1.0 / 3), color);
            fillBand(p, sideBand(side, box, w, 2.0 / 3, 1), color);
        } else {
            fillBand(p, sideBand(side, box, w, 0, 1), color);
            return color;
        }
        break;
    case litehtml::border_style_dotted:
    case litehtml::border_style_dashed: {
        const QPolygon band = sideBand(side, box, w, 0, 1);
        QPainterPath clip;
        clip.addPolygon(band);
        p->save();
        p->setClipPath(clip, Qt::IntersectClip);
        QPen pen(color, width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(border.style == litehtml::border_style_dotted ? QList<qreal> { 1, 1 }
                                                                         : QList<qreal> { 3, 3 });
        p->setPen(pen);
        const double half = width / 2.0;
        const double l = box.left(), t = box.top(), r = box.left() + box.width(),
                     b = box.top() + box.height();
        switch (side) {
        case Side::Top:
            p->drawLine(QPointF(l, t + half), QPointF(r, t + half));
            break;
        case Side::Bottom:
            p->drawLine(QPointF(l, b - half), QPointF(r, b - half));
            break;
        case Side::Left:
            p->drawLine(QPointF(l + half, t), QPointF(l + half, b));
            break;
        case Side::Right:
            p->drawLine(QPointF(r - half, t), QPointF(r - half, b));
            break;
        }
        p->restore();
        break;
    }
    case litehtml::border_style_solid:
    default:
        fillBand(p, sideBand(side, box, w, 0, 1), color);
        return color;
    }
    return std::nullopt;
}

// Where two opaque sides of different colours meet, Chromium paints the corner square in the
// first and lays the second over it cut along the diagonal, antialiased: the pixels the mitre
// crosses are blends of the two (a 1-pixel inset rule's corners are half of each), not one side
// or the other.
void blendCorner(QPainter *p, const QRect &corner, const QPolygonF &secondHalf, const QColor &first,
                 const QColor &second)
{
    if (corner.isEmpty() || first == second || first.alpha() != 255 || second.alpha() != 255)
        return;
    p->fillRect(corner, first);
    p->save();
    p->setClipRect(corner, Qt::IntersectClip);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    p->setBrush(second);
    p->drawPolygon(secondHalf);
    p->restore();
}

} // namespace

void drawCssBorders(QPainter &painter, const litehtml::borders &borders, const QRect &box)
{
    const auto clampWidth = [&](int w, int limit) { return std::clamp(w, 0, limit); };
    const Widths w { clampWidth(borders.left.width, box.width()),
                     clampWidth(borders.top.width, box.height()),
                     clampWidth(borders.right.width, box.width()),
                     clampWidth(borders.bottom.width, box.height()) };
    QPainter *p = &painter;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    const std::optional<QColor> top = drawSide(p, Side::Top, borders.top, box, w);
    const std::optional<QColor> right = drawSide(p, Side::Right, borders.right, box, w);
    const std::optional<QColor> bottom = drawSide(p, Side::Bottom, borders.bottom, box, w);
    const std::optional<QColor> left = drawSide(p, Side::Left, borders.left, box, w);

    // Each corner square, and the half of it beyond the mitre that belongs to the side across
    // the box from the first: the mitre runs from the box's outer corner to the inner one.
    const double l = box.left(), t = box.top(), r = box.left() + box.width(),
                 b = box.top() + box.height();
    if (top && left)
        blendCorner(
            p, QRect(box.left(), box.top(), w.left, w.top),
            QPolygonF({ QPointF(l, t), QPointF(l, t + w.top), QPointF(l + w.left, t + w.top) }),
            *top, *left);
    if (top && right)
        blendCorner(
            p, QRect(box.left() + box.width() - w.right, box.top(), w.right, w.top),
            QPolygonF({ QPointF(r, t), QPointF(r, t + w.top), QPointF(r - w.right, t + w.top) }),
            *top, *right);
    if (bottom && left)
        blendCorner(p, QRect(box.left(), box.top() + box.height() - w.bottom, w.left, w.bottom),
                    QPolygonF({ QPointF(l, b), QPointF(l, b - w.bottom),
                                QPointF(l + w.left, b - w.bottom) }),
                    *bottom, *left);
    if (bottom && right)
        blendCorner(p,
                    QRect(box.left() + box.width() - w.right, box.top() + box.height() - w.bottom,
                          w.right, w.bottom),
                    QPolygonF({ QPointF(r, b), QPointF(r, b - w.bottom),
                                QPointF(r - w.right, b - w.bottom) }),
                    *bottom, *right);
    p->restore();
}

} // namespace htmlview
