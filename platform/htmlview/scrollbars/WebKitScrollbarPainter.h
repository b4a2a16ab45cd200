// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/ScrollbarLook.h"
#include "htmlview/scrollbars/ScrollbarParts.h"

class QPainter;

namespace htmlview {

// Paints a scroll bar as the WebKit engines draw one a page describes with ::-webkit-scrollbar
// rules: the bar's background over its whole length, the buttons as flat boxes with no glyph,
// the thumb as wide as the bar with its border radius, in the hover colour under the pointer and
// the pressed one while held. See-through parts blend over the canvas, which the caller has already
// painted.
void paintWebKitScrollbar(QPainter &painter, const ScrollbarParts &parts, const WebKitBar &bar,
                          const QColor &canvas);

// The square where the two bars meet: the corner rule's colour, else Chromium's white.
QColor webkitCornerColour(const WebKitBar &bar);

// A colour blended over an opaque one, as the browser blends a see-through part over what lies
// beneath it.
QColor blendOver(const QColor &top, const QColor &base);

} // namespace htmlview
