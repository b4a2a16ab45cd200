// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QStyle>

namespace htmlview {

// One scroll bar as the style has laid it out, in the bar's own coordinates: what a look needs
// to paint it.
struct ScrollbarParts
{
    Qt::Orientation orientation = Qt::Vertical;
    QRect subLine, addLine, subPage, addPage, slider, groove;
    // The thumb fits between the buttons and there is something to scroll.
    bool showThumb = false;
    // Enabled with something to scroll; otherwise the arrows are drawn engraved.
    bool active = false;
    // The bar takes input; a bar with nothing to scroll may still be enabled.
    bool enabled = true;
    // The part held down with the pointer over it, or SC_None.
    QStyle::SubControl pressed = QStyle::SC_None;
    // The bar is scrolled as far back (up or left), or as far on, as it goes: an arrow button
    // that way has nothing to do.
    bool atStart = false;
    bool atEnd = false;
    // The part under the pointer while nothing is held, or SC_None.
    QStyle::SubControl hovered = QStyle::SC_None;
    // Device-independent pixels per 96-dpi pixel, and its rounding for lines (at least 1).
    double scale = 1.0;
    int unit = 1;
};

} // namespace htmlview
