// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/BarDeclarations.h"

#include <algorithm>
#include <array>

namespace htmlview {

namespace {

constexpr std::array<std::string_view, 9> barProperties {
    "scrollbar-color",        "scrollbar-base-color",       "scrollbar-face-color",
    "scrollbar-arrow-color",  "scrollbar-3dlight-color",    "scrollbar-highlight-color",
    "scrollbar-shadow-color", "scrollbar-darkshadow-color", "scrollbar-track-color",
};

bool isCssSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isCssSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isCssSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsLower(std::string_view text, std::string_view lowerCase)
{
    return text.size() == lowerCase.size()
        && std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

// Colours, keywords, numbers and functions of them: nothing a parser could read as structure.
bool isPlainValue(std::string_view value)
{
    if (value.empty())
        return false;
    for (const char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
            || (c >= '0' && c <= '9') || isCssSpace(c) || c == '#' || c == '%' || c == '.'
            || c == ',' || c == '(' || c == ')' || c == '+' || c == '-';
        if (!plain)
            return false;
    }
    for (const std::string_view keyword : { "inherit", "initial", "unset", "revert" }) {
        if (equalsLower(value, keyword))
            return false;
    }
    return true;
}

// A sheet whose structure every parser reads alike: no strings, escapes or comments, and the
// braces of rules and at-rule blocks balanced.
bool isPlainSheet(std::string_view sheet)
{
    if (sheet.find_first_of("\"'\\/<") != std::string_view::npos)
        return false;
    int depth = 0;
    for (const char c : sheet) {
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

// A prelude whose every selector ends in a WebKit pseudo-element, which the engine matches with
// no element: nothing in its block is ever drawn.
bool matchesNoElement(std::string_view prelude)
{
    if (prelude.empty())
        return false;
    std::size_t pos = 0;
    while (pos <= prelude.size()) {
        const std::size_t comma = std::min(prelude.find(',', pos), prelude.size());
        const std::string_view selector = trimmed(prelude.substr(pos, comma - pos));
        const std::size_t pseudo = selector.rfind("::");
        if (pseudo == std::string_view::npos)
            return false;
        const std::string_view name = selector.substr(pseudo + 2);
        constexpr std::string_view webkit = "-webkit-";
        if (name.size() <= webkit.size() || !equalsLower(name.substr(0, webkit.size()), webkit))
            return false;
        const bool identifier = std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                || c == '-';
        });
        if (!identifier)
            return false;
        pos = comma + 1;
    }
    return true;
}

class Masker
{
public:
    Masker(MaskedPage &page, std::string_view prefix)
        : m_page(page)
        , m_prefix(prefix)
    {
    }

    // Appends the sheet with its bar values replaced.
    void sheet(std::string_view css)
    {
        if (!isPlainSheet(css)) {
            m_page.barsLeftIn = m_page.barsLeftIn || mentionsBars(css);
            m_page.text += css;
            return;
        }
        std::size_t pos = 0;
        while (pos < css.size()) {
            const std::size_t open = css.find_first_of("{;", pos);
            if (open == std::string_view::npos) {
                m_page.text += css.substr(pos);
                return;
            }
            const std::string_view prelude = trimmed(css.substr(pos, open - pos));
            if (css[open] == ';' || (!prelude.empty() && prelude.front() == '@')) {
                // An at-rule, or a stray semicolon: copied as it stands, nested blocks and all.
                std::size_t end = open;
                if (css[open] == '{') {
                    int depth = 0;
                    for (; end < css.size(); ++end) {
                        if (css[end] == '{')
                            ++depth;
                        else if (css[end] == '}' && --depth == 0)
                            break;
                    }
                }
                end = std::min(end + 1, css.size());
                m_page.barsLeftIn = m_page.barsLeftIn || mentionsBars(css.substr(pos, end - pos));
                m_page.text += css.substr(pos, end - pos);
                pos = end;
                continue;
            }
            // A rule: the sheet is balanced, so its block closes before any other opens.
            const std::size_t close = css.find('}', open);
            m_page.text += css.substr(pos, open + 1 - pos);
            block(css.substr(open + 1, close - open - 1), matchesNoElement(prelude));
            m_page.text += '}';
            pos = close + 1;
        }
    }

private:
    void block(std::string_view declarations, bool everything)
    {
        BarRule rule;
        std::size_t pos = 0;
        bool first = true;
        while (true) {
            const std::size_t end = std::min(declarations.find(';', pos), declarations.size());
            const std::string_view text = declarations.substr(pos, end - pos);
            const std::size_t colon = text.find(':');
            const std::string_view name = colon == std::string_view::npos
                ? std::string_view()
                : trimmed(text.substr(0, colon));
            const std::string_view value = colon == std::string_view::npos
                ? std::string_view()
                : trimmed(text.substr(colon + 1));
            if (!everything && isBarProperty(name)) {
                const bool lowerCase = std::none_of(name.begin(), name.end(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
                if (lowerCase && isPlainValue(value)) {
                    rule.declarations.emplace_back(name, value);
                } else {
                    m_page.barsLeftIn = true;
                    append(text, first);
                }
            } else if (everything && !name.empty() && isPlainValue(value)) {
                const std::size_t at = static_cast<std::size_t>(value.data() - text.data());
                append(text.substr(0, at), first);
                m_page.text += m_prefix;
                m_page.text += text.substr(at + value.size());
            } else if (!trimmed(text).empty() || end < declarations.size()) {
                append(text, first);
            }
            if (end == declarations.size())
                break;
            pos = end + 1;
        }
        if (rule.declarations.empty())
            return;
        rule.marker = std::string(m_prefix) + "-" + std::to_string(m_page.rules.size());
        append(rule.marker + ": 1", first);
        m_page.rules.push_back(std::move(rule));
    }

    // Declarations go back separated by semicolons.
    void append(std::string_view text, bool &first)
    {
        if (!first)
            m_page.text += ';';
        first = false;
        m_page.text += text;
    }

    static bool mentionsBars(std::string_view css)
    {
        constexpr std::string_view scrollbar = "scrollbar-";
        for (std::size_t i = 0; i + scrollbar.size() <= css.size(); ++i) {
            if (equalsLower(css.substr(i, scrollbar.size()), scrollbar))
                return true;
        }
        return false;
    }

    MaskedPage &m_page;
    std::string_view m_prefix;
};

} // namespace

bool isBarProperty(std::string_view name)
{
    return std::any_of(barProperties.begin(), barProperties.end(),
                       [&](std::string_view property) { return equalsLower(name, property); });
}

std::optional<std::string_view> BarRule::valueOf(std::string_view property) const
{
    std::optional<std::string_view> value;
    for (const auto &[name, text] : declarations) {
        if (name == property)
            value = text;
    }
    return value;
}

MaskedPage maskBarDeclarations(std::string_view html,
                               const std::vector<std::pair<std::size_t, std::size_t>> &styleSheets,
                               std::string_view prefix)
{
    MaskedPage page;
    page.text.reserve(html.size());
    Masker masker(page, prefix);
    std::size_t pos = 0;
    for (const auto &[offset, length] : styleSheets) {
        if (offset < pos || offset > html.size() || length > html.size() - offset)
            continue; // not a range of this text: left as it is
        page.text += html.substr(pos, offset - pos);
        masker.sheet(html.substr(offset, length));
        pos = offset + length;
    }
    page.text += html.substr(pos);
    return page;
}

namespace {

// The end of the string, comment or bracketed run that starts at pos, or pos + 1 for any other
// character: what a reader steps over whole so that no brace or separator inside it counts.
std::size_t skipToken(std::string_view css, std::size_t pos)
{
    const char c = css[pos];
    if (c == '"' || c == '\'') {
        std::size_t at = pos + 1;
        while (at < css.size() && css[at] != c && css[at] != '\n')
            at += css[at] == '\\' ? 2 : 1;
        return std::min(at + 1, css.size());
    }
    if (c == '/' && pos + 1 < css.size() && css[pos + 1] == '*') {
        const std::size_t end = css.find("*/", pos + 2);
        return end == std::string_view::npos ? css.size() : end + 2;
    }
    if (c == '(') {
        std::size_t at = pos + 1;
        while (at < css.size() && css[at] != ')')
            at = skipToken(css, at);
        return std::min(at + 1, css.size());
    }
    return pos + 1;
}

// The first of `stops` at or after pos outside strings, comments and brackets, or the end.
std::size_t findOutside(std::string_view css, std::size_t pos, std::string_view stops)
{
    while (pos < css.size() && stops.find(css[pos]) == std::string_view::npos)
        pos = skipToken(css, pos);
    return std::min(pos, css.size());
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

void readWebKitRule(std::string_view prelude, std::string_view block,
                    std::vector<WebKitBarRule> &rules)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    for (std::size_t pos = 0; pos < block.size();) {
        const std::size_t end = findOutside(block, pos, ";");
        const std::string_view text = block.substr(pos, end - pos);
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos && !trimmed(text.substr(0, colon)).empty())
            declarations.emplace_back(lowered(trimmed(text.substr(0, colon))),
                                      std::string(trimmed(text.substr(colon + 1))));
        pos = end + 1;
    }
    constexpr std::string_view pseudo = "::-webkit-scrollbar";
    for (std::size_t pos = 0; pos <= prelude.size();) {
        const std::size_t comma = findOutside(prelude, pos, ",");
        const std::string selector = lowered(trimmed(prelude.substr(pos, comma - pos)));
        pos = comma + 1;
        const std::size_t at = selector.find(pseudo);
        if (at == std::string::npos)
            continue;
        std::string_view rest = std::string_view(selector).substr(at + pseudo.size());
        WebKitBarRule rule;
        if (!rest.empty() && rest.front() == '-') {
            const std::size_t nameEnd = std::min(rest.find(':'), rest.size());
            rule.part = std::string(rest.substr(1, nameEnd - 1));
            rest.remove_prefix(nameEnd);
        }
        if (!rest.empty() && rest.front() != ':')
            continue; // another pseudo-element whose name only begins the same
        rule.prefix = std::string(trimmed(std::string_view(selector).substr(0, at)));
        rule.state = std::string(rest);
        rule.declarations = declarations;
        rules.push_back(std::move(rule));
    }
}

} // namespace

std::vector<WebKitBarRule>
readWebKitBarRules(std::string_view html,
                   const std::vector<std::pair<std::size_t, std::size_t>> &styleSheets)
{
    std::vector<WebKitBarRule> rules;
    for (const auto &[offset, length] : styleSheets) {
        if (offset > html.size() || length > html.size() - offset)
            continue;
        const std::string_view css = html.substr(offset, length);
        for (std::size_t pos = 0; pos < css.size();) {
            const std::size_t open = findOutside(css, pos, "{;}");
            if (open == css.size())
                break;
            const std::string_view prelude = trimmed(css.substr(pos, open - pos));
            if (css[open] != '{') {
                pos = open + 1;
                continue;
            }
            // The block's end, nested blocks and all.
            std::size_t close = open + 1;
            for (int depth = 1; close < css.size(); close = skipToken(css, close)) {
                if (css[close] == '{')
                    ++depth;
                else if (css[close] == '}' && --depth == 0)
                    break;
            }
            if (!prelude.empty() && prelude.front() != '@')
                readWebKitRule(prelude, css.substr(open + 1, close - open - 1), rules);
            pos = close + 1;
        }
    }
    return rules;
}

} // namespace htmlview
