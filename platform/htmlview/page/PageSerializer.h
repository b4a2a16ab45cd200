// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace htmlview::sanitizer {

// The page parsed as a browser would and written out as HTML again, keeping only what the pane
// can show at a bounded cost: no scripts, comments or event attributes; attribute numbers
// clamped; style sheets filtered; elements nested beyond maxElementDepth and tables beyond
// maxTableDepth without their tags; table cells beyond maxTableCells left out; the page cut
// after maxElements elements and words. Without author styles, the page's style elements and style
// attributes are left out too.
std::string serializePage(std::string_view html, bool keepAuthorStyles);

// The same, and whether a browser would lay the page out in quirks mode (no document type, or
// an old one), which the pane's user-agent style sheet follows.
struct SerializedPage
{
    std::string html;
    bool quirksMode = true;
    // What the bounds on layout cost took out: elements and words after the cut (maxElements),
    // and table cells beyond maxTableCells (with their rows once no cell is left).
    int elementsCut = 0;
    int cellsDropped = 0;
    // Where the text of each style element lies in html, as offset and length: the pane tells a
    // change of style from a change of page by it.
    std::vector<std::pair<std::size_t, std::size_t>> styleSheets;
};
SerializedPage serializeDocument(std::string_view html, bool keepAuthorStyles);

} // namespace htmlview::sanitizer
