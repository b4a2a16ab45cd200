// SPDX-License-Identifier: MIT
#include "htmlview/document/CssColors.h"

#include "core/SystemColors.h"
#include "htmlview/scrollbars/CssColorValue.h"
#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace htmlview {

namespace {

// The range check is on the caller: with `from` at the end of the string the range is empty and
// the answer is true, so callers test the length first.
bool isHexDigits(const std::string &s, size_t from)
{
    // The cast matters: isxdigit is undefined for the negative values a plain char can hold.
    return std::all_of(s.begin() + from, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// An exact comparison, so the caller passes the name already lowered.
bool isColourFunction(const std::string &name)
{
    static const char *const names[] = { "rgb", "rgba",  "hsl",   "hsla",  "hwb",      "lab",
                                         "lch", "oklab", "oklch", "color", "color-mix" };
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *known) { return name == known; });
}

// The colour as the engine reads it back to the same 8 bits: hexadecimal when opaque, else
// rgba() with an alpha that both its truncation and a browser's rounding take to the same byte.
std::string engineColour(const QColor &colour)
{
    // Room for the longest form, such as "rgba(255, 255, 255, 0.9971)". Alpha 128 is written as
    // 128.25 / 255 = 0.5029, which times 255 is 128.24: 128 whether truncated or rounded.
    char text[48];
    if (colour.alpha() == 255)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red(), colour.green(),
                      colour.blue());
    else
        std::snprintf(text, sizeof text, "rgba(%d, %d, %d, %.4f)", colour.red(), colour.green(),
                      colour.blue(), (colour.alpha() + 0.25) / 255);
    return text;
}

} // namespace

// One pass over the tokens: source text is copied in runs up to each replaced colour, and `copied`
// is the offset of the first source byte not yet accounted for in `out`. For
// "p{color:hsl(0,100%,50%)}" that appends "p{color:", then "#ff0000", moves `copied` from 0 to 23,
// and the tail adds "}".
std::string plainColours(std::string_view sheet)
{
    using Kind = css::Token::Kind;
    const std::vector<css::Token> tokens = css::tokenize(sheet);
    std::string out;
    std::size_t copied = 0;
    // Each open block: whether it holds declarations (a rule's) or rules (an at-rule's).
    std::vector<bool> declarations;
    // Set from an at-keyword until its block opens or its statement ends, so that the next brace
    // can be told from a rule's.
    bool atPrelude = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const css::Token &token = tokens[i];
        switch (token.kind) {
        case Kind::AtKeyword:
            atPrelude = true;
            continue;
        // In "@media print { p { ... } }" the first brace pushes false and the second true.
        case Kind::OpenCurly:
            // Rules nest in conditional at-rules; a rule's or @font-face's block holds
            // declarations.
            declarations.push_back(!atPrelude || (!declarations.empty() && declarations.back()));
            atPrelude = false;
            continue;
        case Kind::CloseCurly:
            // A stray closing brace is ignored; pop_back on an empty vector is undefined.
            if (!declarations.empty())
                declarations.pop_back();
            atPrelude = false;
            continue;
        case Kind::Semicolon:
            // Inside a declaration block the flag may stay set: a block opened there counts as
            // declarations either way.
            if (declarations.empty() || !declarations.back())
                atPrelude = false;
            continue;
        default:
            break;
        }
        // Keeps selectors of top-level rules out of it: the id in "#face { ... }" has the shape of
        // a four-digit colour.
        if (declarations.empty() || !declarations.back())
            continue;
        std::size_t end = token.end;
        if (token.kind == Kind::Function && isColourFunction(css::asciiLowered(token.value))) {
            // The function token brings its own opening parenthesis, hence the count starts at 1.
            int depth = 1;
            std::size_t close = i + 1;
            for (; close < tokens.size(); ++close) {
                const Kind kind = tokens[close].kind;
                if (kind == Kind::Function || kind == Kind::OpenParen)
                    ++depth;
                else if (kind == Kind::CloseParen && --depth == 0)
                    break;
            }
            // Never closed: the text stays, and the tokens inside are still looked at one by one.
            if (close == tokens.size())
                continue;
            end = tokens[close].end;
            const std::string lowered
                = css::asciiLowered(sheet.substr(token.begin, end - token.begin));
            if (lowered.find("var(") != std::string::npos
                || lowered.find("currentcolor") != std::string::npos
                || lowered.find("light-dark(") != std::string::npos) {
                // Skips the whole function, so a fixed colour nested beside currentcolor stays as
                // written too.
                i = close;
                continue;
            }
            // When parsing fails `copied` does not move, so the source text goes out unchanged
            // with the next run.
            if (const std::optional<QColor> colour
                = css::parseColorValue(sheet.substr(token.begin, end - token.begin))) {
                out.append(sheet, copied, token.begin - copied);
                out += engineColour(*colour);
                copied = end;
            }
            // Nested colours must not be visited after a replacement: their begin lies before
            // `copied`, and the unsigned length `token.begin - copied` would wrap.
            i = close;
        } else if (token.kind == Kind::Ident && css::asciiLowered(token.value) == "rebeccapurple") {
            out.append(sheet, copied, token.begin - copied);
            out += "#663399"; // a name newer than the engine's table
            copied = end;
        } else if (token.kind == Kind::Hash
                   && (token.value.size() == 4 || token.value.size() == 8)) {
            // Four or eight digits carry alpha: "#f008" has alpha 136 and becomes "rgba(255, 0, 0,
            // 0.5343)".
            if (const std::optional<QColor> colour
                = css::parseColorValue(sheet.substr(token.begin, end - token.begin))) {
                out.append(sheet, copied, token.begin - copied);
                out += engineColour(*colour);
                copied = end;
            }
        }
    }
    if (copied == 0) // nothing put in: no colour starts a sheet's first byte
        return std::string(sheet);
    out.append(sheet, copied);
    return out;
}

// The shape is checked here first, because the result of from_string is returned without a further
// test.
std::optional<QColor> parseCssColor(const char *value, litehtml::document_container *container)
{
    if (!value)
        return std::nullopt;
    std::string text = value;
    litehtml::trim(text);
    litehtml::lcase(text);
    if (text[0] == '#') {
        // The sizes count the '#', so only three or six digits pass.
        if ((text.size() != 4 && text.size() != 7) || !isHexDigits(text, 1))
            return std::nullopt;
    } else if (text.rfind("rgb", 0) == 0) {
        if (text.find('(') == std::string::npos || text.back() != ')')
            return std::nullopt;
    } else if (litehtml::web_color::resolve_name(text.c_str(), container).empty()) {
        // Old pages often leave out the '#' of a hexadecimal colour.
        if ((text.size() != 3 && text.size() != 6) || !isHexDigits(text, 0))
            return std::nullopt;
        // Reached only when the text resolves to no name, so a name wins over bare digits.
        text.insert(text.begin(), '#');
    }
    return fromWebColor(litehtml::web_color::from_string(text.c_str(), container));
}

QColor fromWebColor(const litehtml::web_color &color)
{
    return QColor(color.red, color.green, color.blue, color.alpha);
}

std::string systemColorValue(const std::string &color, const SystemPalette &palette)
{
    // The table's names are compared exactly, so only this lowered copy makes the match
    // case-insensitive.
    std::string name = color;
    litehtml::lcase(name);
    if (name.empty())
        return {};
    for (const core::SystemColorRow &row : core::systemColorTable()) {
        if (std::find(row.cssNames.begin(), row.cssNames.end(), name) != row.cssNames.end()) {
            const TColor rgb = palette.value(row.index);
            return QColor(core::redOf(rgb), core::greenOf(rgb), core::blueOf(rgb))
                .name()
                .toStdString();
        }
    }
    return {};
}

} // namespace htmlview
