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

} // namespace htmlview
