// SPDX-License-Identifier: MIT
#pragma once

#include <litehtml.h>

namespace htmlview {

// Collapses the margins the engine leaves apart: it joins a block's bottom margin with the next
// block's top margin only when the first block has no bottom border or padding, so everything
// after a rule or a bordered box sat lower than in a browser (by the smaller of the two
// margins). Run after each layout; moves the later content up and shrinks the boxes that held
// it. Returns the document's size afterwards.
litehtml::size collapseMarginsAfterBorders(litehtml::document &document);

// Chromium keeps margins in em in fractions of a pixel (a heading's 0.83em of 19.5 pixels is
// 16.185) and adds them up so; the engine rounds each, and a page of headings drifts a pixel
// or two from where Chromium puts its blocks. Moves each block where the exact collapsed
// margins above it put it, rounded. Run after collapseMarginsAfterBorders, with the size it
// returned; returns the document's size afterwards.
litehtml::size settleExactMargins(litehtml::document &document, const litehtml::size &laidOut);

} // namespace htmlview
