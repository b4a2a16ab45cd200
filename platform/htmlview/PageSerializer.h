#pragma once

#include <string>
#include <string_view>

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
};
SerializedPage serializeDocument(std::string_view html, bool keepAuthorStyles);

} // namespace htmlview::sanitizer
