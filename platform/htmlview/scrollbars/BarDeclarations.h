// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/CssReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace htmlview {

// The bar declarations of one rule of a page's style sheets, taken out of it.
struct BarRule
{
    // The declaration left in their place, which tells whether the rule applies to an element.
    std::string marker;
    // Property (in lower case) and value, in the order written.
    std::vector<std::pair<std::string, std::string>> declarations;

    // The value the rule gives a property, if any (the last one written wins).
    std::optional<std::string_view> valueOf(std::string_view property) const;
};

// A page with the scroll-bar declarations of its style sheets taken out (and the values of rules
// that match no element masked): two pages with equal text lay out and paint alike, and differ at
// most in their bars. Each rule that held bar declarations keeps a marker declaration instead, so
// the engine still tells which elements the rule applies to.
struct MaskedPage
{
    std::string text;
    std::vector<BarRule> rules;
    // A bar declaration the masking left in place (in an at-rule, a sheet with strings or
    // comments, with !important or a CSS-wide keyword, or a name not in lower case): the engine's
    // own cascade must read the page as it is.
    bool barsLeftIn = false;
};

// Where a page's style sheets lie in its text: offset and length.
using StyleSheetRanges = std::vector<std::pair<std::size_t, std::size_t>>;

// A page's style sheets, each read once: the masking and the WebKit rules both come from here.
struct PageStyleSheet
{
    std::size_t offset; // in the page's text
    css::StyleSheet sheet;
};
using PageStyleSheets = std::vector<PageStyleSheet>;

// The sheets at styleSheets; a range that does not fit the text is left out. The sheets refer to
// html, which must outlive them.
PageStyleSheets readPageStyleSheets(std::string_view html, const StyleSheetRanges &styleSheets);

// Whether the pane reads a property for its bars (the Internet Explorer colours and
// scrollbar-color; names compared in ASCII lower case).
bool isBarProperty(std::string_view name);

// Whether a property is one of today's bar and colour-scheme properties, whose presence anywhere
// on a page marks it as written for today's browsers: color-scheme, scrollbar-color,
// scrollbar-width, scrollbar-gutter (names compared in ASCII lower case).
bool isStandardBarProperty(std::string_view name);

// Whether any style rule of the sheets, at the top level or inside an at-rule, declares one of
// those properties.
bool declaresStandardBars(const PageStyleSheets &sheets);
// Whether the declarations of a style attribute do.
bool declaresStandardBars(std::string_view styleAttribute);

// Takes the bar declarations out of a page's style sheets,
// putting in each rule that held some a marker declaration named from prefix (lower-case letters
// and digits); in rules whose selectors all end in a WebKit pseudo-element, which match no
// element, every value is replaced by prefix. Only what parses the same in any reading is taken:
// declarations of a top-level rule, in a sheet without strings, escapes or comments, whose
// values are plain word lists. Everything else stays as it is, so that a change there reads as a
// change of the page. A sheet that overlaps the one before it is left as it is.
MaskedPage maskBarDeclarations(std::string_view html, const PageStyleSheets &sheets,
                               std::string_view prefix);
MaskedPage maskBarDeclarations(std::string_view html, const StyleSheetRanges &styleSheets,
                               std::string_view prefix);

// A rule of a page's style sheets for one part of the bar a page draws for itself: a selector
// ending in ::-webkit-scrollbar or ::-webkit-scrollbar-<part>, then any pseudo-classes.
struct WebKitBarRule
{
    std::string prefix; // the selector before the pseudo-element, trimmed: "", "*", "html", ".a"
    std::string part;   // "" for the bar itself, else "thumb", "corner", "button", "track", ...
    std::string state;  // the pseudo-classes after it, in lower case: "", ":hover", ":active"
    // The media query lists of the @media rules it sits in, outermost first: it applies where
    // they all hold.
    std::vector<std::string> media;
    // Property (in lower case) and value, in the order written.
    std::vector<std::pair<std::string, std::string>> declarations;
};

// The rules of a page's style sheets that style the WebKit bar, one per selector, in the order
// written: those at the top level and those inside @media rules (with their queries); rules in
// any other at-rule are left out. A rule with any other selector among its own is kept for the
// others. Values are read: comments dropped, without !important.
std::vector<WebKitBarRule> readWebKitBarRules(const PageStyleSheets &sheets);
std::vector<WebKitBarRule> readWebKitBarRules(std::string_view html,
                                              const StyleSheetRanges &styleSheets);

} // namespace htmlview
