// SPDX-License-Identifier: MIT
#include "htmlview/document/MarginCollapse.h"

#include "htmlview/document/ExactFontElements.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace htmlview {

namespace {

// A hostile page puts boxes at the ends of int: move them without overflowing.
int movedUp(int y, long long by)
{
    return static_cast<int>(std::clamp<long long>(y - by, INT_MIN, INT_MAX));
}

bool isBlockInFlow(const litehtml::element &el)
{
    const litehtml::style_display display = el.get_display();
    return (display == litehtml::display_block || display == litehtml::display_list_item
            || display == litehtml::display_table)
        && el.in_normal_flow() && el.get_float() == litehtml::float_none;
}

// Blocks whose children the engine stacked one under the other, so that moving a child moves
// only it; tables, cells and inline blocks size themselves in other ways and are left alone.
bool stacksChildren(const litehtml::element &el)
{
    const litehtml::style_display display = el.get_display();
    return (display == litehtml::display_block || display == litehtml::display_list_item)
        && el.get_overflow() == litehtml::overflow_visible;
}

// The content box as the engine placed it. Its own top(), bottom() and height() add ints
// unchecked, which overflows on a page of absurd sizes; these read the parts instead.
const litehtml::position &contentBox(const litehtml::element &el)
{
    return const_cast<litehtml::element &>(el).get_position();
}

// How far apart the engine put two blocks, border box to border box.
long long apart(const litehtml::element &above, const litehtml::element &below)
{
    const long long belowTop
        = static_cast<long long>(contentBox(below).y) - below.padding_top() - below.border_top();
    const long long aboveBottom = static_cast<long long>(contentBox(above).y)
        + contentBox(above).height + above.padding_bottom() + above.border_bottom();
    return belowTop - aboveBottom;
}

// Moves the children of `el` up where a margin was left uncollapsed, first inside each child;
// returns how much shorter `el` became.
long long collapseIn(litehtml::element &el)
{
    const int count = static_cast<int>(el.get_children_count());
    // A float beside the blocks depends on where they are: leave such a block as laid out.
    for (int i = 0; i < count; ++i) {
        const litehtml::element::ptr child = el.get_child(i);
        if (child->get_float() != litehtml::float_none
            && child->get_display() != litehtml::display_none)
            return 0;
    }
    long long shift = 0;
    litehtml::element::ptr previous; // the block just above, with nothing in between
    for (int i = 0; i < count; ++i) {
        const litehtml::element::ptr child = el.get_child(i);
        if (child->get_display() == litehtml::display_none)
            continue;
        if (child->is_white_space()) {
            if (shift)
                child->get_position().y = movedUp(child->get_position().y, shift);
            continue;
        }
        // Positioned boxes keep their place.
        if (!child->in_normal_flow()) {
            previous = nullptr;
            continue;
        }
        if (shift)
            child->get_position().y = movedUp(child->get_position().y, shift);
        const long long shrunk = stacksChildren(*child) ? collapseIn(*child) : 0;
        if (!isBlockInFlow(*child)) {
            previous = nullptr;
            shift += shrunk;
            continue;
        }
        if (previous && previous->margin_bottom() >= 0 && child->margin_top() >= 0
            && ((!previous->collapse_bottom_margin()
                 && (previous->border_bottom() > 0 || previous->padding_bottom() > 0))
                || apart(*previous, *child)
                    == static_cast<long long>(previous->margin_bottom()) + child->margin_top())) {
            // The engine put the two margins one after the other; browsers overlap them. It
            // does so after a box with a border or padding at its foot, and before a block
            // whose top margin it took from its first child (a heading in a div).
            const int lost = std::min(previous->margin_bottom(), child->margin_top());
            child->get_position().y = movedUp(child->get_position().y, lost);
            shift += lost;
        }
        shift += shrunk;
        previous = child;
    }
    if (shift == 0 || !el.get_css_height().is_predefined())
        return 0;
    el.get_position().height
        = static_cast<int>(std::max<long long>(0, el.get_position().height - shift));
    return shift;
}

// Chromium keeps lengths in its layout units, 64ths of a pixel, dropping what is finer: a line
// of 1.4 of 13 pixels is 18.1875 high, not 18.2.
double layoutUnits(double value)
{
    return std::floor(value * 64) / 64;
}

// A margin as Chromium keeps it: the exact one where the engine's is its rounding, else the
// engine's (a margin the engine collapsed into its parent's is no longer its own).
double keptMargin(const litehtml::element &el, bool top)
{
    const int whole = top ? el.margin_top() : el.margin_bottom();
    const std::optional<double> exact = exactMargin(el, top);
    return exact && std::abs(*exact - whole) < 1 ? layoutUnits(*exact) : whole;
}

// How much taller Chromium makes a block of lines alone than the engine does: its lines are
// of the exact line height, the engine's of that height rounded.
double heightDrift(const litehtml::element &el)
{
    const std::optional<double> exact = exactLineHeight(el);
    const int line = el.line_height();
    const int height = contentBox(el).height;
    if (!exact || line <= 0 || height <= 0 || height % line != 0)
        return 0;
    const int count = static_cast<int>(el.get_children_count());
    for (int i = 0; i < count; ++i) {
        // A line break ends a line; the engine makes it a block of its own, in the lines.
        const litehtml::element::ptr child = el.get_child(i);
        if (isBlockInFlow(*child) && !child->is_break())
            return 0;
    }
    return (height / line) * (layoutUnits(*exact) - line);
}

// Moves the children of `el` so that each block stands where the exact margins and line heights
// above it put it, rounded, first inside each child; returns how much taller `el` became.
long long settleIn(litehtml::element &el)
{
    const int count = static_cast<int>(el.get_children_count());
    for (int i = 0; i < count; ++i) {
        const litehtml::element::ptr child = el.get_child(i);
        if (child->get_float() != litehtml::float_none
            && child->get_display() != litehtml::display_none)
            return 0;
    }
    long long shift = 0;
    double drift = 0;    // the exact gaps less the whole ones, so far
    long long moved = 0; // how much of it the blocks have been moved by
    litehtml::element::ptr previous;
    bool first = true; // nothing in the flow before this child
    for (int i = 0; i < count; ++i) {
        const litehtml::element::ptr child = el.get_child(i);
        if (child->get_display() == litehtml::display_none)
            continue;
        if (child->is_white_space()) {
            if (shift)
                child->get_position().y = movedUp(child->get_position().y, -shift);
            continue;
        }
        if (!child->in_normal_flow()) {
            previous = nullptr;
            continue;
        }
        if (shift)
            child->get_position().y = movedUp(child->get_position().y, -shift);
        const long long grown = stacksChildren(*child) ? settleIn(*child) : 0;
        const bool firstInFlow = std::exchange(first, false);
        if (!isBlockInFlow(*child)) {
            previous = nullptr;
            shift += grown;
            continue;
        }
        // The first block's top margin stays inside a parent with a border or padding above
        // (a body with padding): the exact margin puts it lower by its fraction.
        if (firstInFlow && !el.collapse_top_margin() && child->margin_top() >= 0)
            drift += keptMargin(*child, true) - child->margin_top();
        if (previous) {
            const int below = previous->margin_bottom();
            const int above = child->margin_top();
            const long long gap = apart(*previous, *child);
            // Only margins the engine collapsed as browsers do, to the larger of the two.
            if (below >= 0 && above >= 0 && gap == std::max(below, above))
                drift += std::max(keptMargin(*previous, false), keptMargin(*child, true)) - gap;
        }
        if (const long long want = std::llround(drift); want != moved) {
            child->get_position().y = movedUp(child->get_position().y, moved - want);
            shift += want - moved;
            moved = want;
        }
        shift += grown;
        drift += heightDrift(*child);
        previous = child;
    }
    // The last block's bottom margin, where it stays inside the parent as the first one's top.
    if (previous && !el.collapse_bottom_margin() && previous->margin_bottom() >= 0)
        drift += keptMargin(*previous, false) - previous->margin_bottom();
    // What the last block's lines and margin add below it.
    shift += std::llround(drift) - moved;
    if (shift == 0 || !el.get_css_height().is_predefined())
        return 0;
    el.get_position().height
        = static_cast<int>(std::clamp<long long>(el.get_position().height + shift, 0, INT_MAX));
    return shift;
}

} // namespace

litehtml::size settleExactMargins(litehtml::document &document, const litehtml::size &laidOut)
{
    const litehtml::element::ptr root = document.root();
    if (!root || settleIn(*root) == 0)
        return laidOut;
    litehtml::size size;
    root->calc_document_size(size);
    return size;
}

litehtml::size collapseMarginsAfterBorders(litehtml::document &document)
{
    litehtml::size size;
    size.width = document.width();
    size.height = document.height();
    const litehtml::element::ptr root = document.root();
    if (!root || collapseIn(*root) == 0)
        return size;
    // As the engine measures the document: the root stretched over the client area again.
    size = litehtml::size();
    root->calc_document_size(size);
    return size;
}

} // namespace htmlview
