// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/Supports.h"

#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

namespace htmlview::css {

namespace {

using Kind = Token::Kind;

// The comparison is exact, case included, so callers lower-case the word first and the lists hold
// lower-case spellings. An empty list matches nothing.
bool oneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// How Chromium checks a property's value in a declaration condition. Values of the kind Any are
// taken as they come: for those only the property's name is weighed.
enum class Check { Any, Keyword, Color, ColorOrAuto, BarColor, Gutter, Scheme, Display, Filter };

// One row of the table below. The keywords are read only under Check::Keyword, where the value
// must be exactly one of them; a row with another check leaves them empty, because validValue()
// has the rule for that kind in its own code.
struct Property
{
    std::string_view name;
    Check check;
    std::initializer_list<std::string_view> keywords = {};
};

// The properties Chromium knows that pages test for, and those whose values decide the branch
// a scroll-bar page takes. A property not here is one Chromium does not know, as with -moz- and
// -ms- properties and the Internet Explorer bar colours.
const std::vector<Property> &properties()
{
    // Built on the first call and shared by later ones. Names are matched exactly against the name
    // declaration() has already lower-cased, so a new row needs a lower-case name. A property left
    // out makes its declarations unsupported whatever their value, so a row with Check::Any is
    // enough when only the name should count.
    static const std::vector<Property> table {
        { "scrollbar-color", Check::BarColor },
        { "scrollbar-width", Check::Keyword, { "auto", "thin", "none" } },
        { "scrollbar-gutter", Check::Gutter },
        { "color-scheme", Check::Scheme },
        { "display", Check::Display },
        { "position", Check::Keyword, { "static", "relative", "absolute", "fixed", "sticky" } },
        { "overflow", Check::Any },
        { "overflow-x",
          Check::Keyword,
          { "visible", "hidden", "scroll", "auto", "clip", "overlay" } },
        { "overflow-y",
          Check::Keyword,
          { "visible", "hidden", "scroll", "auto", "clip", "overlay" } },
        { "backdrop-filter", Check::Filter },
        { "-webkit-backdrop-filter", Check::Filter },
        { "filter", Check::Filter },
        { "appearance",
          Check::Keyword,
          { "none", "auto", "menulist-button", "textfield", "base-select", "button", "checkbox",
            "radio", "listbox", "menulist", "meter", "progress-bar", "searchfield", "textarea",
            "push-button", "square-button", "slider-horizontal" } },
        { "-webkit-appearance",
          Check::Keyword,
          { "none",
            "auto",
            "menulist-button",
            "textfield",
            "base-select",
            "button",
            "checkbox",
            "radio",
            "listbox",
            "menulist",
            "meter",
            "progress-bar",
            "searchfield",
            "textarea",
            "push-button",
            "square-button",
            "slider-horizontal",
            "searchfield-cancel-button",
            "inner-spin-button",
            "slider-vertical",
            "sliderthumb-horizontal",
            "sliderthumb-vertical",
            "media-slider" } },
        { "color", Check::Color },
        { "background-color", Check::Color },
        { "border-color", Check::Any },
        { "outline-color", Check::Color },
        { "column-rule-color", Check::Color },
        { "text-decoration-color", Check::Color },
        { "-webkit-tap-highlight-color", Check::Color },
        { "-webkit-text-fill-color", Check::Color },
        { "accent-color", Check::ColorOrAuto },
        { "caret-color", Check::ColorOrAuto },
        { "overscroll-behavior", Check::Any },
        { "overscroll-behavior-x", Check::Any },
        { "overscroll-behavior-y", Check::Any },
        { "scroll-behavior", Check::Keyword, { "auto", "smooth" } },
        { "scroll-snap-type", Check::Any },
        { "scroll-snap-align", Check::Any },
        { "scroll-margin", Check::Any },
        { "scroll-padding", Check::Any },
        { "scroll-timeline", Check::Any },
        { "animation-timeline", Check::Any },
        { "view-timeline", Check::Any },
        { "view-transition-name", Check::Any },
        { "anchor-name", Check::Any },
        { "position-anchor", Check::Any },
        { "position-area", Check::Any },
        { "field-sizing", Check::Keyword, { "content", "fixed" } },
        { "interpolate-size", Check::Keyword, { "numeric-only", "allow-keywords" } },
        { "text-wrap", Check::Any },
        { "text-wrap-mode", Check::Keyword, { "wrap", "nowrap" } },
        { "text-wrap-style", Check::Keyword, { "auto", "balance", "pretty", "stable" } },
        { "text-box", Check::Any },
        { "text-box-trim", Check::Any },
        { "initial-letter", Check::Any },
        { "corner-shape", Check::Any },
        { "content-visibility", Check::Keyword, { "visible", "hidden", "auto" } },
        { "contain", Check::Any },
        { "container", Check::Any },
        { "container-type", Check::Keyword, { "normal", "size", "inline-size", "scroll-state" } },
        { "container-name", Check::Any },
        { "aspect-ratio", Check::Any },
        { "gap", Check::Any },
        { "row-gap", Check::Any },
        { "column-gap", Check::Any },
        { "inset", Check::Any },
        { "translate", Check::Any },
        { "rotate", Check::Any },
        { "scale", Check::Any },
        { "transform", Check::Any },
        { "transform-style", Check::Any },
        { "perspective", Check::Any },
        { "transition", Check::Any },
        { "transition-behavior", Check::Any },
        { "animation", Check::Any },
        { "will-change", Check::Any },
        { "mask", Check::Any },
        { "mask-image", Check::Any },
        { "-webkit-mask", Check::Any },
        { "-webkit-mask-image", Check::Any },
        { "clip-path", Check::Any },
        { "object-fit", Check::Keyword, { "fill", "contain", "cover", "none", "scale-down" } },
        { "object-position", Check::Any },
        { "isolation", Check::Keyword, { "auto", "isolate" } },
        { "mix-blend-mode", Check::Any },
        { "hyphens", Check::Keyword, { "none", "manual", "auto" } },
        { "-webkit-line-clamp", Check::Any },
        { "line-clamp", Check::Any },
        { "font-variation-settings", Check::Any },
        { "font-feature-settings", Check::Any },
        { "font-size-adjust", Check::Any },
        { "font-palette", Check::Any },
        { "font-optical-sizing", Check::Keyword, { "auto", "none" } },
        { "-webkit-font-smoothing", Check::Any },
        { "-webkit-text-stroke", Check::Any },
        { "-webkit-user-select", Check::Any },
        { "-webkit-box-reflect", Check::Any },
        { "user-select", Check::Keyword, { "auto", "text", "none", "all", "contain" } },
        { "touch-action", Check::Any },
        { "pointer-events", Check::Any },
        { "resize",
          Check::Keyword,
          { "none", "both", "horizontal", "vertical", "block", "inline" } },
        { "writing-mode", Check::Any },
        { "text-orientation", Check::Any },
        { "text-underline-offset", Check::Any },
        { "text-decoration-thickness", Check::Any },
        { "text-decoration", Check::Any },
        { "text-shadow", Check::Any },
        { "box-shadow", Check::Any },
        { "border-radius", Check::Any },
        { "background", Check::Any },
        { "background-image", Check::Any },
        { "background-clip", Check::Any },
        { "-webkit-background-clip", Check::Any },
        { "opacity", Check::Any },
        { "width", Check::Any },
        { "height", Check::Any },
        { "min-width", Check::Any },
        { "min-height", Check::Any },
        { "max-width", Check::Any },
        { "max-height", Check::Any },
        { "inline-size", Check::Any },
        { "block-size", Check::Any },
        { "margin", Check::Any },
        { "margin-inline", Check::Any },
        { "margin-block", Check::Any },
        { "padding", Check::Any },
        { "padding-inline", Check::Any },
        { "padding-block", Check::Any },
        { "border", Check::Any },
        { "outline", Check::Any },
        { "outline-offset", Check::Any },
        { "font", Check::Any },
        { "font-family", Check::Any },
        { "font-size", Check::Any },
        { "font-weight", Check::Any },
        { "font-style", Check::Any },
        { "line-height", Check::Any },
        { "letter-spacing", Check::Any },
        { "word-spacing", Check::Any },
        { "text-align", Check::Any },
        { "vertical-align", Check::Any },
        { "white-space", Check::Any },
        { "white-space-collapse", Check::Any },
        { "z-index", Check::Any },
        { "cursor", Check::Any },
        { "visibility", Check::Keyword, { "visible", "hidden", "collapse" } },
        { "box-sizing", Check::Keyword, { "content-box", "border-box" } },
        { "float", Check::Any },
        { "clear", Check::Any },
        { "top", Check::Any },
        { "right", Check::Any },
        { "bottom", Check::Any },
        { "left", Check::Any },
        { "flex", Check::Any },
        { "flex-direction", Check::Any },
        { "flex-wrap", Check::Any },
        { "flex-flow", Check::Any },
        { "flex-grow", Check::Any },
        { "flex-shrink", Check::Any },
        { "flex-basis", Check::Any },
        { "order", Check::Any },
        { "justify-content", Check::Any },
        { "justify-items", Check::Any },
        { "justify-self", Check::Any },
        { "align-items", Check::Any },
        { "align-content", Check::Any },
        { "align-self", Check::Any },
        { "place-items", Check::Any },
        { "place-content", Check::Any },
        { "place-self", Check::Any },
        { "grid", Check::Any },
        { "grid-template", Check::Any },
        { "grid-template-columns", Check::Any },
        { "grid-template-rows", Check::Any },
        { "grid-template-areas", Check::Any },
        { "grid-area", Check::Any },
        { "grid-column", Check::Any },
        { "grid-row", Check::Any },
        { "grid-auto-flow", Check::Any },
        { "grid-auto-columns", Check::Any },
        { "grid-auto-rows", Check::Any },
        { "columns", Check::Any },
        { "column-count", Check::Any },
        { "column-width", Check::Any },
        { "list-style", Check::Any },
        { "list-style-type", Check::Any },
        { "counter-reset", Check::Any },
        { "counter-increment", Check::Any },
        { "content", Check::Any },
        { "quotes", Check::Any },
        { "table-layout", Check::Any },
        { "border-collapse", Check::Any },
        { "direction", Check::Keyword, { "ltr", "rtl" } },
        { "print-color-adjust", Check::Keyword, { "economy", "exact" } },
        { "-webkit-print-color-adjust", Check::Keyword, { "economy", "exact" } },
        { "forced-color-adjust", Check::Keyword, { "auto", "none", "preserve-parent-color" } },
    };
    return table;
}

// The system colours and keywords a colour property takes beside the colours the colour reader
// knows.
bool isColourKeyword(const std::string &word)
{
    // Expects a lower-cased word; isColour() does the lowering. These names are accepted as words
    // only, with no colour worked out for them.
    return oneOf(word,
                 { "currentcolor",
                   "canvas",
                   "canvastext",
                   "linktext",
                   "visitedtext",
                   "activetext",
                   "buttonface",
                   "buttontext",
                   "buttonborder",
                   "field",
                   "fieldtext",
                   "highlight",
                   "highlighttext",
                   "selecteditem",
                   "selecteditemtext",
                   "mark",
                   "marktext",
                   "graytext",
                   "accentcolor",
                   "accentcolortext",
                   "activeborder",
                   "activecaption",
                   "appworkspace",
                   "background",
                   "buttonhighlight",
                   "buttonshadow",
                   "captiontext",
                   "inactiveborder",
                   "inactivecaption",
                   "inactivecaptiontext",
                   "infobackground",
                   "infotext",
                   "menu",
                   "menutext",
                   "scrollbar",
                   "threeddarkshadow",
                   "threedface",
                   "threedhighlight",
                   "threedlightshadow",
                   "threedshadow",
                   "window",
                   "windowframe",
                   "windowtext" });
}

bool isColour(const std::string &value)
{
    // The keyword list is tried first on a lower-cased copy, while the colour reader gets the
    // value as it was written. One of the two accepting it is enough.
    return isColourKeyword(asciiLowered(value)) || parseColorValue(value).has_value();
}

// The words of a value, split at white space outside parentheses.
std::vector<std::string> words(std::string_view value)
{
    // Parentheses are counted so that a function with spaces in its arguments stays one word:
    // "currentcolor rgb(0 0 0)" gives "currentcolor" and "rgb(0 0 0)", not four pieces. The words
    // keep their case and whatever is inside the parentheses.
    std::vector<std::string> out;
    std::string word;
    int depth = 0;
    for (const char c : value) {
        // The depth is changed before the white-space test, so a space right after the outermost
        // ')' already separates words. A stray ')' leaves the depth at 0 rather than taking it
        // below, where no later space would split.
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if (depth == 0 && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
            // Runs of white space and leading white space add no empty word. Callers count on
            // this: they look at word[0] and part.back() without testing for an empty string.
            if (!word.empty())
                out.push_back(std::move(word));
            // The string may have been moved from just above, which leaves its content
            // unspecified, so it is cleared before the next word is gathered.
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no white space after it to push it out. An unclosed '(' also ends here,
    // with the rest of the value held in one word.
    if (!word.empty())
        out.push_back(std::move(word));
    return out;
}

// Judges a value for a property already found in the table. The caller has removed "!important",
// leading white space and the CSS-wide keywords, so the cases here compare the whole value with
// words such as "auto" and need no handling for those.
bool validValue(const Property &property, const std::string &value)
{
    // Keywords are matched on this lower-cased copy and its words. The colour cases go back to the
    // original value, so the colour reader sees the page's own spelling.
    const std::string low = asciiLowered(value);
    const std::vector<std::string> parts = words(low);
    switch (property.check) {
    case Check::Any:
        return true;
    case Check::Keyword:
        // Two valid keywords in a row are still refused: "auto thin" has two parts and fails for
        // scrollbar-width, while "THIN" passes because the parts are lower-cased.
        return parts.size() == 1 && oneOf(parts[0], property.keywords);
    case Check::Color:
        return isColour(value);
    case Check::ColorOrAuto:
        return low == "auto" || isColour(value);
    case Check::BarColor: {
        if (low == "auto")
            return true;
        // Splits the original value rather than reusing the lower-cased parts, so both colours
        // reach isColour() as written. Exactly two are needed, thumb and track: "currentcolor
        // rgb(0 0 0)" has the right count, and a single colour is refused.
        const std::vector<std::string> colours = words(value);
        return colours.size() == 2 && isColour(colours[0]) && isColour(colours[1]);
    }
    case Check::Gutter:
        return low == "auto" || low == "stable" || low == "stable both-edges"
            || low == "both-edges stable";
    case Check::Scheme: {
        // Valid only as the whole value; the loop below refuses "normal" among other names.
        if (low == "normal")
            return true;
        // Any names, "only" once at either end, none of the CSS-wide or reserved words.
        int only = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string &word = parts[i];
            if (word == "only") {
                // The first test refuses a second "only", the other one that stands between names.
                // "only light" passes with i at 0 and "light only" with i at 1 of 2 parts, but in
                // "light only dark" i is 1 of 3, neither first nor last, so it fails.
                if (++only > 1 || (i != 0 && i + 1 != parts.size()))
                    return false;
                continue;
            }
            // Also refuses words that are not plain names: those holding brackets, commas, quotes
            // or '#', and those starting with '-' or a digit. Reading word[0] needs a non-empty
            // word, which words() ensures.
            if (word == "normal" || word == "none" || word == "default"
                || word.find_first_of("(),#\"'") != std::string::npos || word[0] == '-'
                || (word[0] >= '0' && word[0] <= '9'))
                return false;
        }
        // At least one name must remain beside "only". "only light" gives 2 > 1 and passes; "only"
        // alone gives 1 > 1 and fails.
        return parts.size() > static_cast<std::size_t>(only);
    }
    case Check::Display: {
        // The keywords that may stand alone. The longer forms below have their own smaller sets,
        // so a word such as "inline-block" is accepted here but refused next to another word.
        const std::initializer_list<std::string_view> single {
            "none",
            "contents",
            "block",
            "inline",
            "flow-root",
            "inline-block",
            "flex",
            "inline-flex",
            "grid",
            "inline-grid",
            "table",
            "inline-table",
            "table-row",
            "table-cell",
            "table-caption",
            "table-column",
            "table-column-group",
            "table-header-group",
            "table-footer-group",
            "table-row-group",
            "list-item",
            "ruby",
            "ruby-text",
            "math",
            "-webkit-box",
            "-webkit-inline-box",
        };
        if (parts.size() == 1)
            return oneOf(parts[0], single);
        // The two- and three-keyword forms: an outside, an inside, list-item; each once.
        if (parts.size() > 3)
            return false;
        // Only the number of words in each group is kept, so their order does not matter. "inline
        // flow-root list-item" counts 1, 1 and 1 and passes; "block inline" counts 2 outside words
        // and fails; a word from no group fails at once.
        int outside = 0, inside = 0, marker = 0;
        for (const std::string &word : parts) {
            if (oneOf(word, { "block", "inline" }))
                ++outside;
            else if (oneOf(word, { "flow", "flow-root", "flex", "grid", "table", "ruby", "math" }))
                ++inside;
            else if (word == "list-item")
                ++marker;
            else
                return false;
        }
        return outside <= 1 && inside <= 1 && marker <= 1;
    }
    case Check::Filter: {
        if (low == "none")
            return true;
        // Without this test an empty list would fall through the loop below and count as valid.
        if (parts.empty())
            return false;
        for (const std::string &part : parts) {
            // Each part has to look like a function call: an opening parenthesis somewhere and a
            // closing one at its end. Only the name before the parenthesis is compared with the
            // known filters; the arguments are not examined, so "blur(1px)" and "blur(red)" both
            // pass.
            const std::size_t open = part.find('(');
            if (open == std::string::npos || part.back() != ')')
                return false;
            if (!oneOf(std::string_view(part).substr(0, open),
                       { "blur", "brightness", "contrast", "drop-shadow", "grayscale", "hue-rotate",
                         "invert", "opacity", "saturate", "sepia", "url" }))
                return false;
        }
        return true;
    }
    }
    // Every case above returns, so this is reached only by a check with no case of its own; the
    // value then counts as unsupported.
    return false;
}

// Decides a declaration in stages that depend on their order: custom properties first, then
// "!important" and trailing space are taken off, then the name is looked up, then values valid for
// every known property are let through, and only what is left goes to validValue(). The value is
// taken by copy because it is trimmed here.
bool declarationSupported(const std::string &name, std::string value)
{
    if (name.starts_with("--"))
        return true; // a custom property takes any value, even none
    // Searched in a lower-cased copy, so "!IMPORTANT" is found too; the position is then used on
    // the original, whose letters keep their case.
    const std::size_t important = asciiLowered(value).rfind("!important");
    if (important != std::string::npos)
        value.erase(important);
    // Removing "!important" leaves the space before it: "thin !important" becomes "thin " and then
    // "thin". The exact comparisons in validValue() would fail with that space still there.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\n'))
        value.pop_back();
    // Comes after the trimming so that a value made of nothing but "!important" is refused as
    // well. Properties with Check::Any are covered too, since they need some value even though it
    // is not examined.
    if (value.empty())
        return false;
    const auto found
        = std::find_if(properties().begin(), properties().end(),
                       [&](const Property &property) { return property.name == name; });
    // An unknown name is refused before the CSS-wide keywords are considered, so "inherit" does
    // not make an unknown property supported.
    if (found == properties().end())
        return false;
    // These hold for any property in the table. What var(), env() and attr() stand for is known
    // only once they are substituted, so a value containing one is accepted without looking at the
    // rest, as CSS does when it parses a declaration.
    const std::string low = asciiLowered(value);
    if (oneOf(low, { "inherit", "initial", "unset", "revert", "revert-layer" })
        || low.find("var(") != std::string::npos || low.find("env(") != std::string::npos
        || low.find("attr(") != std::string::npos)
        return true;
    return validValue(*found, value);
}

// Takes a lower-cased name without its colons. The flag tells "part(" from "part": a name known in
// one form is not accepted in the other unless it is in both lists, so "::part(x)" is known and a
// bare "::part" is not.
bool isPseudoElement(const std::string &name, bool function)
{
    if (function)
        return oneOf(name,
                     { "part", "slotted", "highlight", "view-transition-group",
                       "view-transition-image-pair", "view-transition-old", "view-transition-new",
                       "picker", "scroll-button" });
    return oneOf(name,
                 { "before",
                   "after",
                   "first-line",
                   "first-letter",
                   "marker",
                   "placeholder",
                   "selection",
                   "backdrop",
                   "file-selector-button",
                   "cue",
                   "target-text",
                   "spelling-error",
                   "grammar-error",
                   "view-transition",
                   "details-content",
                   "column",
                   "scroll-marker",
                   "scroll-marker-group",
                   "checkmark",
                   "picker-icon",
                   "-webkit-scrollbar",
                   "-webkit-scrollbar-thumb",
                   "-webkit-scrollbar-track",
                   "-webkit-scrollbar-track-piece",
                   "-webkit-scrollbar-button",
                   "-webkit-scrollbar-corner",
                   "-webkit-resizer",
                   "-webkit-input-placeholder",
                   "-webkit-file-upload-button",
                   "-webkit-details-marker",
                   "-webkit-search-cancel-button",
                   "-webkit-inner-spin-button",
                   "-webkit-outer-spin-button",
                   "-webkit-slider-thumb",
                   "-webkit-slider-runnable-track",
                   "-webkit-progress-bar",
                   "-webkit-progress-value",
                   "-webkit-meter-bar" });
}

// Works like isPseudoElement(), for names after a single colon. "host" is in both lists, so it
// passes with and without arguments, whereas "not" needs them. Names such as "horizontal",
// "decrement" and "corner-present" are the states used with the -webkit-scrollbar parts.
bool isPseudoClass(const std::string &name, bool function)
{
    if (function)
        return oneOf(name,
                     { "not", "is", "where", "has", "nth-child", "nth-last-child", "nth-of-type",
                       "nth-last-of-type", "lang", "dir", "host", "host-context", "state",
                       "active-view-transition-type", "-webkit-any" });
    return oneOf(name,
                 { "hover",
                   "active",
                   "focus",
                   "focus-visible",
                   "focus-within",
                   "visited",
                   "link",
                   "any-link",
                   "checked",
                   "disabled",
                   "enabled",
                   "first-child",
                   "last-child",
                   "only-child",
                   "first-of-type",
                   "last-of-type",
                   "only-of-type",
                   "empty",
                   "root",
                   "target",
                   "scope",
                   "placeholder-shown",
                   "default",
                   "indeterminate",
                   "valid",
                   "invalid",
                   "user-valid",
                   "user-invalid",
                   "required",
                   "optional",
                   "read-only",
                   "read-write",
                   "in-range",
                   "out-of-range",
                   "defined",
                   "fullscreen",
                   "modal",
                   "open",
                   "closed",
                   "popover-open",
                   "autofill",
                   "-webkit-autofill",
                   "host",
                   "playing",
                   "paused",
                   "picture-in-picture",
                   "horizontal",
                   "vertical",
                   "decrement",
                   "increment",
                   "start",
                   "end",
                   "double-button",
                   "single-button",
                   "no-button",
                   "corner-present",
                   "window-inactive",
                   "active-view-transition",
                   "-webkit-any-link",
                   "-webkit-full-screen" });
}

// Reads a token list by skipping white space and comments.
class Reader
{
public:
    // Reads the tokens from index from up to, but not including, to. The text must be the one the
    // tokens came from, as their begin and end are offsets into it, and it must outlive the
    // reader, which keeps only a view of it.
    Reader(std::string_view text, std::vector<Token> tokens, std::size_t from, std::size_t to)
        : m_text(text)
        , m_tokens(std::move(tokens))
        , m_pos(from)
        , m_end(to)
    {
    }

    // The whole condition, nothing after it.
    std::optional<bool> condition()
    {
        // Three outcomes are kept apart. True and false mean the condition was read; nothing means
        // its grammar was not understood. This matters under "not": an unknown property in
        // parentheses is false, so its negation is true, while an unreadable operand stays
        // unreadable and is not turned into true.
        skip();
        std::optional<bool> result;
        if (keyword("not")) {
            const std::optional<bool> inner = inParens();
            if (!inner)
                return std::nullopt;
            // "not" takes a single operand. Anything joined on after it, as in "not (a) and (b)",
            // is still unread at the end check below and makes the whole condition unreadable.
            result = !*inner;
        } else {
            result = inParens();
            if (!result)
                return std::nullopt;
            // The first joiner found sets the one that must be used from then on. In "(a) and (b)
            // or (c)" the joiner is "and" when "or" turns up, so the condition is given up. With a
            // single joiner, folding from left to right gives the same result as any other
            // grouping.
            std::string joiner;
            for (;;) {
                skip();
                if (atEnd())
                    break;
                std::string word;
                // A token that is not an identifier leaves the word empty, which the next test
                // refuses along with other unknown words.
                if (m_tokens[m_pos].kind == Kind::Ident)
                    word = asciiLowered(m_tokens[m_pos].value);
                if (word != "and" && word != "or")
                    return std::nullopt;
                if (!joiner.empty() && word != joiner)
                    return std::nullopt; // "and" and "or" mixed without parentheses
                joiner = word;
                ++m_pos;
                if (m_pos >= m_end || m_tokens[m_pos].kind != Kind::Whitespace)
                    return std::nullopt; // "and(" reads as a function
                // Read even when the result is already settled, as after a false operand of "and".
                // This moves past the operand and makes a malformed one spoil the whole condition
                // instead of being overlooked.
                const std::optional<bool> next = inParens();
                if (!next)
                    return std::nullopt;
                result = joiner == "and" ? (*result && *next) : (*result || *next);
            }
        }
        skip();
        // A readable start is not enough: tokens left over mean the condition was not understood.
        // After a chain of "and" or "or" the reader is already at the end; the check matters for
        // the "not" form.
        return atEnd() ? result : std::nullopt;
    }

private:
    // The end of this reader's own range, which for a nested condition is the index of its closing
    // parenthesis and not the end of the token list.
    bool atEnd() const { return m_pos >= m_end; }

    void skip()
    {
        while (
            !atEnd()
            && (m_tokens[m_pos].kind == Kind::Whitespace || m_tokens[m_pos].kind == Kind::Comment))
            ++m_pos;
    }

    bool keyword(std::string_view word)
    {
        if (atEnd() || m_tokens[m_pos].kind != Kind::Ident
            || asciiLowered(m_tokens[m_pos].value) != word)
            return false;
        ++m_pos;
        if (atEnd() || m_tokens[m_pos].kind != Kind::Whitespace)
            return false;
        return true;
    }

    // The index of the ')' that closes the block opened at open, or m_end.
    std::size_t closer(std::size_t open) const
    {
        // The opening token itself raises the depth to 1, so the argument must be the index of
        // one. A Function token counts as it includes its '('. The kinds of bracket share one
        // counter, which is why inParens() checks that the token found really is a ')'. The search
        // runs to the reader's end, so callers working on a smaller range compare the result with
        // their own limit.
        int depth = 0;
        for (std::size_t i = open; i < m_end; ++i) {
            const Kind kind = m_tokens[i].kind;
            if (kind == Kind::OpenParen || kind == Kind::Function || kind == Kind::OpenSquare
                || kind == Kind::OpenCurly)
                ++depth;
            else if (kind == Kind::CloseParen || kind == Kind::CloseSquare
                     || kind == Kind::CloseCurly) {
                if (--depth == 0)
                    return i;
            }
        }
        return m_end;
    }

    // "( condition )", "( declaration )", a supports function, or something else in
    // parentheses or a function (false). Nothing when it cannot be read at all.
    std::optional<bool> inParens()
    {
        skip();
        if (atEnd())
            return std::nullopt;
        const Token &first = m_tokens[m_pos];
        if (first.kind != Kind::OpenParen && first.kind != Kind::Function)
            return std::nullopt;
        // A block that is not closed inside this range, or is closed by another kind of bracket,
        // makes the operand unreadable rather than false.
        const std::size_t close = closer(m_pos);
        if (close >= m_end || m_tokens[close].kind != Kind::CloseParen)
            return std::nullopt;
        const std::size_t open = m_pos;
        // The position moves past the whole block before its content is judged, so condition()
        // continues after it whichever return below is taken. The content is read through explicit
        // indexes or a separate reader, neither of which uses this position.
        m_pos = close + 1;
        if (first.kind == Kind::Function) {
            const std::string name = asciiLowered(first.value);
            if (name == "selector")
                return selectorSupported(open + 1, close);
            // Being a known word is not enough here: two of the listed formats are turned down
            // again afterwards. "font-format(woff2)" is true and "font-format(svg)" is false.
            if (name == "font-format")
                return oneWord(open + 1, close,
                               { "collection", "embedded-opentype", "opentype", "svg", "truetype",
                                 "woff", "woff2" })
                    && asciiLowered(wordAt(open + 1, close)) != "embedded-opentype"
                    && asciiLowered(wordAt(open + 1, close)) != "svg";
            if (name == "font-tech")
                return oneWord(open + 1, close,
                               { "features-opentype", "features-aat", "color-colrv0",
                                 "color-colrv1", "color-sbix", "color-cbdt", "variations",
                                 "palettes", "incremental" });
            // A function that is not known is readable but unsupported. Returning false rather
            // than nothing lets "not" in front of it give true.
            return false;
        }
        // A nested condition, else a declaration, else anything: false.
        Reader inner(m_text, m_tokens, open + 1, close);
        // Tests whether the content could be read, not whether it was true, so a nested condition
        // that is false is returned as false and is not tried again as a declaration. For
        // "(display: grid)" the nested reader meets a plain identifier, gives nothing, and the
        // declaration is tried.
        if (const std::optional<bool> nested = inner.condition())
            return nested;
        return declaration(open + 1, close);
    }

    // Returns the text of the only identifier or string in the range, ignoring white space and
    // comments around it. An empty result means there was none, another kind of token, or more
    // than one, so "woff woff2" gives an empty word.
    std::string wordAt(std::size_t from, std::size_t to) const
    {
        std::string word;
        for (std::size_t i = from; i < to; ++i) {
            const Kind kind = m_tokens[i].kind;
            if (kind == Kind::Whitespace || kind == Kind::Comment)
                continue;
            if (!word.empty() || (kind != Kind::Ident && kind != Kind::String))
                return {};
            word = m_tokens[i].value;
        }
        return word;
    }

    bool oneWord(std::size_t from, std::size_t to,
                 std::initializer_list<std::string_view> known) const
    {
        const std::string word = asciiLowered(wordAt(from, to));
        // The empty word stands for a failed read in wordAt(), so it is refused before the list is
        // consulted.
        return !word.empty() && oneOf(word, known);
    }

    // Turns the tokens between the parentheses into a name and a value and hands them to
    // declarationSupported(). Whatever does not have the form name, colon, value gives false and
    // not an unreadable condition, because the parentheses around it were well formed.
    bool declaration(std::size_t from, std::size_t to) const
    {
        std::size_t i = from;
        while (i < to && m_tokens[i].kind == Kind::Whitespace)
            ++i;
        if (i >= to || m_tokens[i].kind != Kind::Ident)
            return false;
        // Custom property names are case-sensitive in CSS and keep their spelling; other names are
        // lower-cased to match the property table.
        const std::string name = m_tokens[i].value.starts_with("--")
            ? m_tokens[i].value
            : asciiLowered(m_tokens[i].value);
        ++i;
        while (i < to && m_tokens[i].kind == Kind::Whitespace)
            ++i;
        if (i >= to || m_tokens[i].kind != Kind::Colon)
            return false;
        ++i;
        // The value as written, its comments dropped.
        std::string value;
        for (; i < to; ++i) {
            if (m_tokens[i].kind == Kind::Comment)
                continue;
            // A value cannot run past a semicolon, and a broken string or url() makes the
            // declaration invalid, so these end the reading before the property is even looked up.
            if (m_tokens[i].kind == Kind::Semicolon || m_tokens[i].kind == Kind::BadString
                || m_tokens[i].kind == Kind::BadUrl)
                return false;
            // Copied from the source text and not from the token's value, since that leaves parts
            // out: a Function token's value lacks its '('. This way "rgb(0 0 0)" is put together
            // again with its parentheses and spaces, as the value checks need it.
            value += m_text.substr(m_tokens[i].begin, m_tokens[i].end - m_tokens[i].begin);
        }
        // Removes the space usually written after the colon; the space at the other end is removed
        // by declarationSupported(). A value of white space alone becomes empty, which is still
        // accepted for a custom property.
        const std::size_t first = value.find_first_not_of(" \t\n\r\f");
        value = first == std::string::npos ? std::string() : value.substr(first);
        return declarationSupported(name, value);
    }

    // One complex selector, every pseudo-class and pseudo-element in it known to Chromium.
    bool selectorSupported(std::size_t from, std::size_t to) const
    {
        // Becomes true once something that can select an element has been seen. An empty range, or
        // one with only combinators such as ">", ends with it still false and is refused.
        bool any = false;
        for (std::size_t i = from; i < to; ++i) {
            const Token &token = m_tokens[i];
            switch (token.kind) {
            case Kind::Whitespace:
            case Kind::Comment:
                break;
            case Kind::Ident:
            case Kind::Hash:
                any = true;
                break;
            case Kind::Delim:
                // Combinators and the dot before a class name are let through, but of these only
                // "*" counts as selecting something. The name after a dot arrives as an identifier
                // and sets the flag itself.
                if (!oneOf(token.value, { "*", ".", ">", "+", "~", "|" }))
                    return false;
                any = any || token.value == "*";
                break;
            case Kind::OpenSquare:
                // Jumps to the ']' and lets the loop step past it, so the contents of an attribute
                // selector are not examined.
                i = closer(i);
                if (i >= to)
                    return false;
                any = true;
                break;
            case Kind::Colon: {
                const bool element = i + 1 < to && m_tokens[i + 1].kind == Kind::Colon;
                // The index of the name after one or two colons. For "::before" at index 0 it is
                // 2, for ":hover" it is 1. The test after it covers a selector that ends in its
                // colons.
                const std::size_t at = i + (element ? 2 : 1);
                if (at >= to)
                    return false;
                const Token &name = m_tokens[at];
                const bool function = name.kind == Kind::Function;
                if (name.kind != Kind::Ident && !function)
                    return false;
                const std::string lower = asciiLowered(name.value);
                if (element ? !isPseudoElement(lower, function) : !isPseudoClass(lower, function))
                    return false;
                i = at;
                if (function) {
                    // For functions other than the four below, the arguments are stepped over
                    // unread: ":nth-child(2n+1)" is judged by its name only.
                    const std::size_t close = closer(at);
                    if (close >= to)
                        return false;
                    // The selector arguments of :is(), :not(), :where() and :has() must hold
                    // known pseudo-classes too.
                    if (oneOf(lower, { "not", "is", "where", "has" })
                        && !selectorList(at + 1, close))
                        return false;
                    i = close;
                }
                any = true;
                break;
            }
            // This includes a comma at this level, so "selector(a, b)" is false: a list is
            // accepted only inside the functions whose arguments go through selectorList().
            // Numbers and loose parentheses are refused here too.
            default:
                return false;
            }
        }
        return any;
    }

    // Splits the range at its commas and requires every piece to pass selectorSupported(), which
    // calls back here for nested functions. One unknown name at any depth of :is(), :not(),
    // :where() or :has() therefore makes the whole selector unsupported.
    bool selectorList(std::size_t from, std::size_t to) const
    {
        std::size_t start = from;
        for (std::size_t i = from; i <= to; ++i) {
            // The end of the range acts as a last comma so the final piece is checked as well, and
            // it is tested before the token's kind. An empty piece, as after the comma in
            // ":is(a,)", fails the list.
            if (i == to || m_tokens[i].kind == Kind::Comma) {
                // A relative selector of :has() starts with a combinator, which passes as a
                // delimiter.
                if (!selectorSupported(start, i))
                    return false;
                start = i + 1;
            } else if (m_tokens[i].kind == Kind::Function || m_tokens[i].kind == Kind::OpenParen
                       || m_tokens[i].kind == Kind::OpenSquare) {
                // Commas inside nested brackets belong to the inner list. In ":is(:not(a, b), c)"
                // this steps over "a, b", so the outer list splits only before "c".
                i = closer(i);
            }
        }
        return true;
    }

    std::string_view m_text;
    // A copy of its own: inParens() passes the full list to each nested reader and narrows it by
    // indexes alone, so a token's index means the same at every depth.
    std::vector<Token> m_tokens;
    // Moved only while a condition is being read. The const helpers for declarations, words and
    // selectors take their range as arguments and leave it alone.
    std::size_t m_pos;
    std::size_t m_end;
};

// Replaces the characters from begin up to, but not including, end. The offsets refer to the
// original text and need no adjusting for other edits; an empty replacement deletes the range.
struct Edit
{
    std::size_t begin;
    std::size_t end;
    std::string replacement;
};

// Builds a new string by copying the stretches between edits. For "abcdef" with [1, 3) deleted and
// [4, 5) replaced by "X", it takes "a", then "d", then "X", then "f", giving "adXf". The offsets
// must lie within the text, as substr() throws for a start beyond its end.
std::string applied(std::string_view text, std::vector<Edit> edits)
{
    // The copying below moves forward only, so the edits must be in order of position. They are
    // not added that way: a rule's closing brace is listed before the edits of rules nested inside
    // it.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) {
        return std::tie(a.begin, a.end) < std::tie(b.begin, b.end);
    });
    std::string out;
    std::size_t copied = 0;
    for (const Edit &edit : edits) {
        // Such an edit would need text before the point already reached, and the subtraction below
        // would wrap around. An edit starting exactly at that point is still applied.
        if (edit.begin < copied)
            continue; // inside a range already taken out
        out += text.substr(copied, edit.begin - copied);
        out += edit.replacement;
        copied = edit.end;
    }
    out += text.substr(copied);
    return out;
}

} // namespace

bool supportsCondition(std::string_view condition)
{
    const std::vector<Token> tokens = tokenize(condition);
    Reader reader(condition, tokens, 0, tokens.size());
    // A condition that cannot be read, an empty one included, counts as not met. This is done only
    // at the outermost level, after "not" has had its chance to tell false from unreadable.
    return reader.condition().value_or(false);
}

// Resolves the @supports rules of a sheet into plain CSS. A rule whose condition fails is deleted
// whole; one whose condition holds loses its opening up to the '{' and its closing '}', which
// leaves its contents in place. Edits are gathered against the original text and applied together
// at the end, so the offsets from readStyleSheet() stay valid throughout.
std::string settleSupports(std::string_view sheet)
{
    const StyleSheet read = readStyleSheet(sheet);
    std::vector<Edit> edits;
    std::size_t removedUpTo = 0;
    for (const Rule &rule : read.rules) {
        // Rules that start inside one already deleted are passed over, which saves judging their
        // conditions; applied() would ignore their edits anyway.
        if (!rule.atRule || rule.atName != "supports" || rule.begin < removedUpTo)
            continue;
        // The condition: the prelude after its at-keyword.
        const std::vector<Token> prelude = tokenize(rule.prelude);
        // The first token is the at-keyword and its end is where the condition starts. In
        // "@supports (display:grid)" that is offset 9, leaving " (display:grid)", whose leading
        // space the reader skips.
        const std::string_view condition
            = rule.prelude.substr(prelude.empty() ? 0 : prelude.front().end);
        // The block's start is the offset just after its '{', so the character before it tells
        // whether there is a block. The test for 0 comes first to keep the index from wrapping. An
        // @supports statement without a block is deleted whatever its condition says.
        const bool hasBlock = rule.blockBegin > 0 && sheet[rule.blockBegin - 1] == '{';
        if (!hasBlock || !supportsCondition(condition)) {
            edits.push_back({ rule.begin, rule.end, {} });
            removedUpTo = rule.end;
            continue;
        }
        // Takes out everything from the '@' through the '{'. For "@supports (display:grid){a{}}"
        // this removes [0, 25) and the next edit [28, 29), leaving "a{}".
        edits.push_back({ rule.begin, rule.blockBegin, {} });
        // An unclosed rule has no brace of its own at its end, and removing the last character
        // there would cut into its contents.
        if (rule.closed)
            edits.push_back({ rule.end - 1, rule.end, {} });
    }
    if (edits.empty())
        return std::string(sheet);
    return applied(sheet, std::move(edits));
}

} // namespace htmlview::css
