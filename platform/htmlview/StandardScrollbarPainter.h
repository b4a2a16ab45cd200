// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/ScrollbarParts.h"

#include <QColor>

class QPainter;

namespace htmlview {

// Paints a scroll bar the way today's browsers draw a page's scrollbar-color: the track colour
// over the whole bar, arrow buttons included; a thumb with fully rounded ends, inset from the
// track's edges; small arrow triangles in the thumb colour; no bevel. Thin: Chromium's thin bar,
// with its smaller inset, arrows and thumb ends.
void paintStandardScrollbar(QPainter &painter, const ScrollbarParts &parts, bool thin,
                            const QColor &thumb, const QColor &track);

} // namespace htmlview
