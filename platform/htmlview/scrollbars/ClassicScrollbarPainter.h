// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/ScrollbarColors.h"
#include "htmlview/scrollbars/ScrollbarParts.h"

class QPainter;

namespace htmlview {

// Paints a scroll bar the way classic Windows drew it: square arrow buttons, a raised 2-pixel
// bevel on the buttons and the thumb, a 7-pixel arrow glyph and a dithered track, all in the
// given colours. A pressed arrow lies flat with its glyph shifted down-right.
void paintClassicScrollbar(QPainter &painter, const ScrollbarParts &parts,
                           const ScrollbarColors &colors);

} // namespace htmlview
