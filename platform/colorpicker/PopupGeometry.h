// SPDX-License-Identifier: MIT
#pragma once

#include "colorpicker/PopupLayout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <span>

// Where the drop-down goes on the screen and where the arrow keys take its highlight: plain
// functions of rectangles, so that every case can be tried without a window.
namespace colorpicker {

// A screen in logical global coordinates: its whole area decides whether a point lies on it, the
// part that panels and docks leave free is where a drop-down may go.
struct ScreenArea
{
    QRect geometry;
    QRect available;
};

// The free area of the first screen (in the order given) whose whole area holds the point, or the
// fallback when none does.
QRect availableAreaAt(const QPoint &point, std::span<const ScreenArea> screens,
                      const QRect &fallback);

// A drop-down of the size opens below the anchor at its left edge, or above it when the free area
// has room there but not below; it is then moved into the free area of the screen under the
// anchor's centre where it sticks out. When it cannot fit, its top-left corner stays inside. With
// no screen known (an invalid fallback and no screen under the anchor) it stays below the anchor.
QRect placePopup(const QRect &anchor, const QSize &size, std::span<const ScreenArea> screens,
                 const QRect &fallbackAvailable);

enum class Arrow { Left, Right, Up, Down };

struct HighlightMove
{
    int item; // the highlighted item after the move; unchanged when nothing lies that way
    // The column kept while moving up and down through rows of different widths.
    std::optional<qreal> columnX;
};

// Where an arrow key takes the highlight from the item `from` (-1: nothing highlighted yet, which
// goes to the first palette cell). Sideways moves stay in the row and stop at its ends; up and
// down go to the nearest row that way and there to the item nearest the kept column.
HighlightMove moveHighlight(const PopupLayout &layout, int from, Arrow arrow,
                            std::optional<qreal> columnX);

} // namespace colorpicker
