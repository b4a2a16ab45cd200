// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace htmlview {

// A page whose style sheets have the values of their scroll-bar declarations (and of rules that
// match no element) taken out: two pages with equal text lay out and paint alike, and differ at
// most in the colours of the bars.
// The values stand in the text as placeholders, which the engine carries through its cascade
// like any other word; the bar properties are then read back through valueOf.
struct MaskedPage
{
    std::string text;
    // The value each placeholder stands for, in the order they appear.
    std::vector<std::string> values;

    // The value a placeholder stands for; a text that is none of this page's placeholders stands
    // for itself.
    std::string_view valueOf(std::string_view text) const;

    // The placeholders all start with prefix, which no page can guess (see maskBarDeclarations).
    std::string prefix;
};

// Whether the pane reads a property for its bars (the Internet Explorer colours and
// scrollbar-color; names compared in ASCII lower case).
bool isBarProperty(std::string_view name);

// Takes the values out of the bar declarations of the style sheets at styleSheets (offset and
// length in html) and puts placeholders made from prefix (lower-case letters and digits) in
// their place; in rules whose selectors all end in a WebKit pseudo-element (which match no
// element), every declaration's value. Only what parses the same in any reading is masked: a
// declaration of a top-level rule, in a sheet without strings, escapes or comments, whose value is
// a plain word list (no !important, no CSS-wide keyword). Everything else stays as it is, so that
// a change there reads as a change of the page.
MaskedPage maskBarDeclarations(std::string_view html,
                               const std::vector<std::pair<std::size_t, std::size_t>> &styleSheets,
                               std::string_view prefix);

} // namespace htmlview
