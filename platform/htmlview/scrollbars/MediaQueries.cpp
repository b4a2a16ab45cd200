// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/MediaQueries.h"

#include "htmlview/scrollbars/CssReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace htmlview::css {

namespace {

// Rewrites the @media preludes of a sheet so that the engine is left with the features it can
// weigh. The sheet is parsed once, each query list is split at its commas, and each query is
// settled feature by feature against a fixed table and the caller's preferences. The result is
// spliced from untouched stretches of the source and the rewritten lists, so text outside those
// lists keeps its bytes.
std::string_view trimmed(std::string_view text)
{
    const auto space
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether "(name: value)" holds on a desktop screen with a mouse, as Chromium answers; nothing
// for a feature the engine weighs itself.
std::optional<bool> preference(const std::string &name, const std::string &value,
                               const MediaPreferences &preferences)
{
    struct Fixed
    {
        std::string_view name;
        std::string_view value; // the one value that holds
    };
    // Names and values are in lower case because settleQuery lowers the query before it looks a
    // feature up. A name missing here, such as min-width, yields no answer and stays in the query.
    static constexpr std::array<Fixed, 12> fixed { {
        { "prefers-reduced-motion", "no-preference" },
        { "prefers-reduced-transparency", "no-preference" },
        { "prefers-reduced-data", "no-preference" },
        { "prefers-contrast", "no-preference" },
        { "forced-colors", "none" },
        { "inverted-colors", "none" },
        { "hover", "hover" },
        { "any-hover", "hover" },
        { "pointer", "fine" },
        { "any-pointer", "fine" },
        { "scripting", "enabled" },
        { "dynamic-range", "standard" },
    } };
    // Kept out of the table because its answer depends on the caller's preferences.
    if (name == "prefers-color-scheme")
        return value == (preferences.dark ? "dark" : "light");
    for (const Fixed &feature : fixed) {
        // With the table's values, "(hover)" holds and "(prefers-reduced-motion)" does not, while
        // "(pointer: coarse)" fails against "fine".
        if (feature.name != name)
            continue;
        // A feature named alone holds unless its value is the "none" kind.
        if (value.empty())
            return feature.value != "no-preference" && feature.value != "none";
        return value == feature.value;
    }
    return std::nullopt;
}

// One query of a list, settled; unchanged when it tests no preference.
std::string settleQuery(std::string_view query, const MediaPreferences &preferences)
{
    // The lowered copy is what gets searched and rebuilt; the early returns hand back the query in
    // its own case. Dropping a feature that holds is sound only in a chain of "and", hence the
    // exit for "or" and "not (".
    const std::string text = asciiLowered(trimmed(query));
    // Only the plain form "[type and] (feature) and (feature) ..." is settled here.
    if (text.find(" or ") != std::string::npos || text.find("not (") != std::string::npos
        || text.find('<') != std::string::npos || text.find('>') != std::string::npos)
        return std::string(query);
    std::vector<std::string> kept;
    bool changed = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('(', pos);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos)
            return std::string(query);
        const std::string feature = text.substr(open + 1, close - open - 1);
        // Without a colon, npos makes the name the whole feature and the value stays empty:
        // "(hover)" gives "hover" and "".
        const std::size_t colon = feature.find(':');
        const std::string name(trimmed(std::string_view(feature).substr(0, colon)));
        const std::string value(
            colon == std::string::npos ? "" : trimmed(std::string_view(feature).substr(colon + 1)));
        const std::optional<bool> holds = preference(name, value, preferences);
        // One failing feature settles an "and" chain, so the rest goes unread: with dark false,
        // "screen and (prefers-color-scheme: dark)" becomes "not all".
        if (holds && !*holds)
            return "not all";
        if (holds)
            changed = true;
        else
            kept.push_back(text.substr(open, close - open + 1));
        pos = close + 1;
    }
    if (!changed)
        return std::string(query);
    // What comes before the first feature: the media type, if any.
    std::string head(trimmed(std::string_view(text).substr(0, text.find('('))));
    // The "and" that joined the type to the first feature goes, since the loop below writes its
    // own before each kept feature.
    if (head.ends_with("and"))
        head = std::string(trimmed(std::string_view(head).substr(0, head.size() - 3)));
    // "(hover) and (min-width: 600px)" becomes "all and (min-width: 600px)", and "screen and
    // (hover)" becomes "screen".
    std::string out = head.empty() ? "all" : head;
    for (const std::string &feature : kept)
        out += " and " + feature;
    return out;
}

} // namespace

std::string settleMediaPreferences(std::string_view sheet, const MediaPreferences &preferences)
{
    const StyleSheet read = readStyleSheet(sheet);
    std::string out;
    std::size_t copied = 0;
    for (const Rule &rule : read.rules) {
        if (!rule.atRule || rule.atName != "media")
            continue;
        // The prelude after "@media", as written.
        const std::size_t preludeBegin
            = static_cast<std::size_t>(rule.prelude.data() - sheet.data());
        const std::size_t nameEnd = sheet.find_first_of(" \t\n\r\f(", preludeBegin);
        if (nameEnd == std::string_view::npos || nameEnd > preludeBegin + rule.prelude.size())
            continue;
        const std::string_view queries
            = sheet.substr(nameEnd, preludeBegin + rule.prelude.size() - nameEnd);
        std::string settled;
        std::size_t from = 0;
        // The bound is inclusive so that an empty list still gets one pass; the last query sets
        // from to size + 1, which ends the loop.
        while (from <= queries.size()) {
            const std::size_t comma = std::min(queries.find(',', from), queries.size());
            if (!settled.empty())
                settled += ", ";
            settled += trimmed(settleQuery(queries.substr(from, comma - from), preferences));
            from = comma + 1;
        }
        if (asciiLowered(trimmed(settled)) == asciiLowered(trimmed(queries)))
            continue;
        out += sheet.substr(copied, nameEnd - copied);
        // The space keeps "@media(hover)" from turning into "@mediaall".
        out += ' ';
        out += settled;
        // Copying resumes right after the list, so the block, with any @media nested in it, is
        // still ahead for later rules, which come in source order.
        copied = nameEnd + queries.size();
    }
    if (copied == 0)
        return std::string(sheet);
    out += sheet.substr(copied);
    return out;
}

} // namespace htmlview::css
