// SPDX-License-Identifier: MIT
#include "htmlview/document/MarginCollapse.h"

#include <algorithm>
#include <climits>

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
        if (previous && !previous->collapse_bottom_margin() && previous->margin_bottom() >= 0
            && child->margin_top() >= 0
            && (previous->border_bottom() > 0 || previous->padding_bottom() > 0)) {
            // The engine put the two margins one after the other; browsers overlap them.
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

} // namespace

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
