// SPDX-License-Identifier: MIT
#include "colorpicker/PopupLayout.h"

#include "colorpicker/ColorModel.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colorpicker {

namespace {

// Turns the settings into rectangles by moving a y position down the drop-down, group by group,
// and answers which item lies at a point. compute and its helpers append items as they go, and the
// position in that list is the number that itemAt and find return, so the order of the groups
// matters. Each item also carries its index within its area. The hexagon function gives the cell
// shape that itemAt tests against.
constexpr qreal padding = 5;   // above the first and below the last row
constexpr qreal gap = 4;       // between groups
constexpr qreal barWidth = 12; // the brightness bar
constexpr qreal barGap = 6;    // room for the bar's marker
constexpr qreal greyHeight = 14;

void addGrid(PopupLayout &layout, PopupArea area, int count, qreal &y)
{
    const qreal left = layout.content.left();
    for (int i = 0; i < count; ++i) {
        const int row = i / standardColumns;
        const int column = i % standardColumns;
        layout.items.push_back(
            { area, i,
              QRectF(left + column * PopupLayout::cellSize, y + row * PopupLayout::cellSize,
                     PopupLayout::cellSize, PopupLayout::cellSize) });
    }
    // Rounds up, so a last row that is only partly filled still takes its full height.
    const int rows = (count + standardColumns - 1) / standardColumns;
    y += rows * PopupLayout::cellSize;
}

void addSeparator(PopupLayout &layout, qreal &y)
{
    y += gap;
    layout.separators.push_back(y);
    // The 2 is the height of the etched line, shadow plus highlight. With the gaps, a separator
    // moves y by 10 in all.
    y += 2 + gap;
}

} // namespace

PopupLayout PopupLayout::compute(const PopupSettings &settings, bool extended, int fieldHeight)
{
    PopupLayout layout;
    // The margin cannot be narrower than the frame the contents sit in.
    const qreal margin = std::max<qreal>(settings.spacing, frameWidth);
    const qreal width = standardColumns * cellSize;
    qreal y = padding;
    // The height stays 0 until the end, when the bottom is set; addGrid needs only the left edge
    // before that.
    layout.content = QRectF(margin, y, width, 0);

    if (!settings.defaultText.isEmpty()) {
        layout.items.push_back({ PopupArea::Default, 0, QRectF(margin, y, width, entryHeight) });
        y += entryHeight + gap;
    }
    addGrid(layout, PopupArea::Palette, static_cast<int>(standardColors().size()), y);
    if (settings.showSystemColors) {
        addSeparator(layout, y);
        addGrid(layout, PopupArea::System, static_cast<int>(systemColors().size()), y);
    }
    if (!settings.customText.isEmpty()) {
        addSeparator(layout, y);
        layout.items.push_back({ PopupArea::MoreColors, 0, QRectF(margin, y, width, entryHeight) });
        y += entryHeight;
        if (extended) {
            y += gap + 2;
            // Thirteen cells across the middle row fill the width left of the brightness bar.
            const int across = 2 * honeycomb::rings + 1;
            // A pointy-topped hexagon is sqrt(3) times its radius wide, so the width left of the
            // bar is divided by that many for each cell across.
            const qreal radius = (width - barGap - barWidth) / (across * std::numbers::sqrt3);
            // With 6 rings there are 13 rows: 12 steps of 1.5 radii plus one full cell of 2 radii
            // make 20, which is 3 * 6 + 2.
            const qreal height = (3 * honeycomb::rings + 2) * radius;
            layout.hexRadius = radius;
            const QPointF middle(margin + across * std::numbers::sqrt3 * radius / 2,
                                 y + height / 2);
            const QSizeF box(std::numbers::sqrt3 * radius, 2 * radius);
            int index = 0;
            for (const auto &cell : honeycomb::cells()) {
                const QPointF centre = middle + honeycomb::centre(cell) * radius;
                // The index counts cells in the order of honeycomb::cells(), which is how a cell's
                // colour is looked up later. The rectangle is only the box around the hexagon, and
                // boxes of neighbouring rows overlap.
                layout.items.push_back(
                    { PopupArea::Honeycomb, index++,
                      QRectF(centre - QPointF(box.width(), box.height()) / 2, box) });
            }
            layout.brightnessBar = QRectF(margin + width - barWidth, y, barWidth, height);
            y += height + gap + 2;

            const qreal greyWidth = width / greyCount;
            layout.greyRow = QRectF(margin, y, width, greyHeight);
            for (int i = 0; i < greyCount; ++i)
                layout.items.push_back(
                    { PopupArea::Grey, i,
                      QRectF(margin + i * greyWidth, y, greyWidth, greyHeight) });
            y += greyHeight + gap + 2;

            // The field is at least as high as an entry. The swatch is a square of that height at
            // the right end, and the field takes the rest of the width less one gap.
            const qreal fieldH = std::max<qreal>(fieldHeight, entryHeight);
            layout.hexSwatch = QRectF(margin + width - fieldH, y, fieldH, fieldH);
            layout.hexField = QRectF(margin, y, width - fieldH - gap, fieldH);
            y += fieldH;
        }
    }
    y += padding;
    // The contents end at the last group, while the size below includes the bottom padding. Sizes
    // are rounded up so that a fractional honeycomb height is not cut off.
    layout.content.setBottom(y - padding);
    layout.size
        = QSize(static_cast<int>(std::ceil(width + 2 * margin)), static_cast<int>(std::ceil(y)));
    return layout;
}

int PopupLayout::itemAt(const QPointF &pos) const
{
    int nearestCell = -1;
    qreal nearest = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const PopupItem &item = items[static_cast<std::size_t>(i)];
        if (item.area != PopupArea::Honeycomb) {
            // QRectF::contains counts the edges as inside, so on a border shared by two cells the
            // earlier item is returned.
            if (item.rect.contains(pos))
                return i;
            continue;
        }
        // In a hexagonal lattice the nearest centre names the hexagon a point lies in.
        const qreal distance = QLineF(item.rect.center(), pos).length();
        if (nearestCell < 0 || distance < nearest) {
            nearestCell = i;
            nearest = distance;
        }
    }
    // Some centre is nearest even for a point far from the honeycomb, so the point must also lie
    // inside that cell's hexagon. With no honeycomb nearestCell is still -1 and the test is
    // skipped.
    if (nearestCell >= 0
        && hexagon(items[static_cast<std::size_t>(nearestCell)].rect.center(), hexRadius)
               .containsPoint(pos, Qt::OddEvenFill))
        return nearestCell;
    return -1;
}

int PopupLayout::find(PopupArea area, int index) const
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const PopupItem &item) {
        return item.area == area && item.index == index;
    });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

QPolygonF hexagon(const QPointF &centre, qreal radius)
{
    QPolygonF polygon;
    for (int corner = 0; corner < 6; ++corner) {
        // Starting at 30 degrees puts corners at 90 and 270, straight below and above the centre,
        // which makes the hexagon pointy-topped.
        const qreal angle = std::numbers::pi / 3 * corner + std::numbers::pi / 6;
        polygon << centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    return polygon;
}

} // namespace colorpicker
