// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace colorpicker {

// What the drop-down offers, as its owner's settings say.
struct PopupSettings
{
    QString customText;  // caption of the entry that opens the custom area; empty: no entry
    QString defaultText; // caption of the default-colour entry; empty: no entry
    TColor defaultColor = toolkit::clBlack;
    int spacing = 8; // left and right margin of the contents
    bool showSystemColors = false;

    bool operator==(const PopupSettings &) const = default;
};

// Everything that can be highlighted, in reading order; colours are accepted from the cells.
enum class PopupArea { Default, Palette, System, MoreColors, Honeycomb, Grey };

struct PopupItem
{
    PopupArea area;
    int index; // within its area
    QRectF rect;
};

// Where everything sits in the drop-down, in logical pixels. Pure geometry, so that drawing,
// hit testing and keyboard moves all read the same numbers.
struct PopupLayout
{
    static constexpr qreal cellSize = 18;
    static constexpr qreal entryHeight = 22;
    static constexpr qreal frameWidth = 2;

    std::vector<PopupItem> items;
    std::vector<qreal> separators; // tops of the etched lines across the contents
    QRectF content;                // the full width of the contents, top to bottom
    qreal hexRadius = 0;           // centre to corner of one honeycomb cell
    QRectF brightnessBar;
    QRectF greyRow;
    QRectF hexField;
    QRectF hexSwatch;
    QSize size;

    static PopupLayout compute(const PopupSettings &settings, bool extended, int fieldHeight);

    // The item under a point, or -1. Honeycomb cells are hit by their hexagons, not their boxes.
    int itemAt(const QPointF &pos) const;
    int find(PopupArea area, int index) const;
};

// A pointy-topped hexagon.
QPolygonF hexagon(const QPointF &centre, qreal radius);

} // namespace colorpicker
