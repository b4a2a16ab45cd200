// SPDX-License-Identifier: MIT
#include "colorpicker/PopupGeometry.h"

#include <algorithm>
#include <cmath>

namespace colorpicker {

namespace {

// Decides from plain rectangles where the drop-down opens and which item an arrow key highlights
// next. placePopup asks availableAreaAt for the free area, tries below and then above the anchor,
// and clamps the result. moveHighlight scans the layout's items once for the best one in the
// direction pressed. Nothing is stored here, so the caller must hand the returned columnX back on
// the next move for the column to be kept.
qreal distanceToSpan(qreal value, qreal low, qreal high)
{
    return value < low ? low - value : (value > high ? value - high : 0.0);
}

} // namespace

QRect availableAreaAt(const QPoint &point, std::span<const ScreenArea> screens,
                      const QRect &fallback)
{
    const auto it = std::find_if(screens.begin(), screens.end(), [&](const ScreenArea &screen) {
        return screen.geometry.contains(point);
    });
    return it == screens.end() ? fallback : it->available;
}

QRect placePopup(const QRect &anchor, const QSize &size, std::span<const ScreenArea> screens,
                 const QRect &fallbackAvailable)
{
    const QRect available = availableAreaAt(anchor.center(), screens, fallbackAvailable);
    QPoint at(anchor.left(), anchor.top() + anchor.height());
    if (available.isValid()) {
        // In a free area of rows 0 to 1079, an anchor at 1000 with height 20 and a popup 200 high
        // would end at 1220, past 1080, so it opens at 800 instead.
        if (at.y() + size.height() > available.bottom() + 1
            && anchor.top() - size.height() >= available.top())
            at.setY(anchor.top() - size.height());
        // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // does not allow; a popup that is too wide is pinned to the left.
        at.setX(std::clamp(at.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - size.height())));
    }
    return QRect(at, size);
}

HighlightMove moveHighlight(const PopupLayout &layout, int from, Arrow arrow,
                            std::optional<qreal> columnX)
{
    if (from < 0)
        return { layout.find(PopupArea::Palette, 0), columnX };
    const int dx = arrow == Arrow::Left ? -1 : (arrow == Arrow::Right ? 1 : 0);
    const int dy = arrow == Arrow::Up ? -1 : (arrow == Arrow::Down ? 1 : 0);
    const bool vertical = dy != 0;
    const auto &items = layout.items;
    // From here on `from` must be a valid index into the items.
    QPointF start = items[static_cast<std::size_t>(from)].rect.center();
    if (vertical && columnX)
        start.setX(*columnX);
    // Sideways moves stay in the row. Up and down go to the nearest row in that direction and
    // there to the item nearest the column, which also reaches the wide entries and the offset
    // rows of the honeycomb.
    int best = -1;
    qreal bestAlong = 0;
    qreal bestAside = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (i == from)
            continue;
        const QRectF to = items[static_cast<std::size_t>(i)].rect;
        const qreal along
            = vertical ? (to.center().y() - start.y()) * dy : (to.center().x() - start.x()) * dx;
        // Along is positive in the direction pressed. The half pixel keeps rounding differences
        // between centres in one row from counting as a step.
        if (along <= 0.5)
            continue;
        const qreal aside = vertical ? std::abs(to.center().x() - start.x())
                                     : distanceToSpan(start.y(), to.top(), to.bottom());
        if (!vertical && aside > 0)
            continue;
        constexpr qreal sameRow = 0.5;
        // A row nearer by more than half a pixel wins outright; within the same row the smaller
        // sideways distance decides. On a tie the earlier item stays.
        if (best < 0 || along < bestAlong - sameRow
            || (along < bestAlong + sameRow && aside < bestAside - 1e-6)) {
            best = i;
            bestAlong = along;
            bestAside = aside;
        }
    }
    if (best < 0)
        return { from, columnX };
    if (!vertical)
        return { best, std::nullopt };
    // The first vertical move fixes the column at the starting item's centre, and later ones pass
    // it on unchanged, so crossing a wide entry does not pull the highlight to the middle.
    return { best, columnX ? columnX : std::optional<qreal>(start.x()) };
}

} // namespace colorpicker
