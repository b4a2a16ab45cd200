// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/ScrollbarParts.h"

#include <QColor>

class QPainter;

namespace htmlview {

// Paints a scroll bar the way today's browsers draw a page's scrollbar-color: the track colour
// over the whole bar, arrow buttons included; a thumb with fully rounded ends, inset from the
// track's edges; small arrow triangles in the thumb colour; no bevel. Thin: Chromium's thin bar,
// with its smaller inset, arrows and thumb ends. Held down, the thumb, and an arrow button that
// still has somewhere to scroll, take `held` (invalid: heldThumbColour); hovered, they keep their
// colours, as Chromium keeps them.
void paintStandardScrollbar(QPainter &painter, const ScrollbarParts &parts, bool thin,
                            const QColor &thumb, const QColor &track,
                            const QColor &held = QColor());

// The colour Chromium gives a held thumb: the thumb moved towards white (from a dark colour) or
// near-black (from a light one) just far enough to stand apart from itself at 1.8:1, then, if
// that leaves it under 3:1 against the track, on towards the track's opposite until it reaches
// 3:1 or can go no further. Always opaque; a fully transparent thumb stays as it is.
QColor heldThumbColour(const QColor &thumb, const QColor &track);

} // namespace htmlview
