// SPDX-License-Identifier: MIT
#include "htmlview/page/StyleSheetFilter.h"

#include "htmlview/page/HtmlSyntax.h"
#include "htmlview/page/SanitizerLimits.h"

#include <algorithm>

namespace htmlview::sanitizer {

namespace {

using syntax::isSpace;

// Skips a CSS comment or string starting at i; returns the index just past it, or i when
// nothing starts there.
std::size_t skipCssToken(std::string_view css, std::size_t i)
{
    // An unclosed comment runs to the end of the sheet, as it does in CSS.
    if (css.compare(i, 2, "/*") == 0) {
        const std::size_t end = css.find("*/", i + 2);
        return end == std::string_view::npos ? css.size() : end + 2;
    }
    if (css[i] == '"' || css[i] == '\'') {
        const char quote = css[i];
        std::size_t j = i + 1;
        // A line break ends an unclosed string, so one stray quote doesn't swallow the rest of the
        // sheet. A backslash takes the next character with it, which can carry j past the end;
        // hence the min below.
        while (j < css.size() && css[j] != quote && css[j] != '\n') {
            if (css[j] == '\\')
                ++j;
            ++j;
        }
        return std::min(css.size(), j + 1);
    }
    return i;
}

// Counts in one pass over the text, without parsing the selector, and stops at the first limit
// exceeded. An at-rule's prelude is held to the length limit alone, since it is no selector.
bool isSelectorTooCostly(std::string_view prelude)
{
    std::size_t first = 0;
    while (first < prelude.size() && isSpace(prelude[first]))
        ++first;
    if (first < prelude.size() && prelude[first] == '@')
        return prelude.size() > maxSelectorLength;
    if (prelude.size() > maxSelectorLength)
        return true;

    // A space is only a possible descendant combinator until the next character is known, so it
    // stays pending. In "a b > c" the space before b counts as a descendant when b begins, while
    // the one before > is cancelled by it: three compounds, one descendant.
    int selectors = 1, compounds = 0, descendants = 0, parens = 0;
    bool inCompound = false, pendingSpace = false, pendingCombinator = false;
    for (std::size_t i = first; i < prelude.size(); ++i) {
        const char c = prelude[i];
        if (c == '(' || c == '[') {
            if (++parens > maxParens)
                return true;
        } else if ((c == ')' || c == ']') && parens > 0) {
            --parens;
        }
        // What stands in brackets belongs to the compound around it, commas and spaces included,
        // so ":is(a, b)" adds neither a selector nor a descendant.
        if (parens > 0 || c == ')' || c == ']') {
            inCompound = true;
            continue;
        }
        if (c == ',') {
            if (++selectors > maxSelectors)
                return true;
            // Compounds and descendants are limited per selector, so a comma starts them afresh,
            // while the number of selectors runs on over the list.
            compounds = descendants = 0;
            inCompound = pendingSpace = pendingCombinator = false;
        } else if (isSpace(c)) {
            if (inCompound)
                pendingSpace = true;
            inCompound = false;
        } else if (c == '>' || c == '+' || c == '~') {
            pendingCombinator = true;
            pendingSpace = false;
            inCompound = false;
        } else if (!inCompound) {
            if (pendingSpace && !pendingCombinator && ++descendants > maxDescendants)
                return true;
            if (++compounds > maxCompounds)
                return true;
            inCompound = true;
            pendingSpace = pendingCombinator = false;
        }
    }
    return false;
}

} // namespace

// Works by leaving out stretches of the input: text from copied onwards is pending, and is
// appended only when a rule is dropped or the sheet ends. Comments and strings are stepped over,
// so braces and semicolons inside them don't count as structure.
std::string filterStyleSheet(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    std::size_t copied = 0;       // everything before this is decided
    std::size_t preludeStart = 0; // where the current selector or at-rule begins
    std::size_t i = 0;
    while (i < css.size()) {
        const std::size_t skipped = skipCssToken(css, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const char c = css[i];
        if (c == '{') {
            if (isSelectorTooCostly(css.substr(preludeStart, i - preludeStart))) {
                // Drop the rule whole: its selector and its block.
                out.append(css.substr(copied, preludeStart - copied));
                // Depth starts at the rule's own opening brace, so nested blocks go with it, and
                // dropping an at-rule takes the rules inside too. If the block is never closed,
                // the rest of the sheet is dropped.
                int depth = 0;
                std::size_t j = i;
                while (j < css.size()) {
                    const std::size_t after = skipCssToken(css, j);
                    if (after != j) {
                        j = after;
                        continue;
                    }
                    if (css[j] == '{')
                        ++depth;
                    else if (css[j] == '}' && --depth == 0)
                        break;
                    ++j;
                }
                i = std::min(css.size(), j + 1);
                copied = preludeStart = i;
                continue;
            }
            // The next prelude begins inside the block just entered, so rules within an at-rule
            // are judged one by one: "@media print{a b c d e f{x:y}p{}}" becomes "@media
            // print{p{}}", as the first selector has five descendant combinators.
            preludeStart = i + 1;
        } else if (c == '}' || c == ';') {
            // A semicolon ends a declaration or a blockless at-rule such as @import; without this
            // its text would count towards the next selector.
            preludeStart = i + 1;
        }
        ++i;
    }
    out.append(css.substr(std::min(copied, css.size())));
    return out;
}

} // namespace htmlview::sanitizer
