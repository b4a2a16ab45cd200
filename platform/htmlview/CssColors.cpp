/*
 * Turns CSS colour text into a QColor and CSS system colour names into "#rrggbb" text.
 * parseCssColor sorts the text by its form and turns away what does not look like a colour, then
 * leaves the conversion to litehtml. systemColorValue is a separate lookup that takes its colours
 * from the toolkit.
 */
#include "htmlview/CssColors.h"

#include "toolkit/Colors.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace htmlview {

namespace {

struct SystemColorName
{
    const char *name;
    int index;
};

// Keys must be lower case, as the lookup lowers its input first. Several names share an index,
// such as buttonface and threedface.
constexpr std::array<SystemColorName, 28> systemColorNames = { {
    { "activeborder", 10 },   { "activecaption", 2 },    { "appworkspace", 12 },
    { "background", 1 },      { "buttonface", 15 },      { "buttonhighlight", 20 },
    { "buttonshadow", 16 },   { "buttontext", 18 },      { "captiontext", 9 },
    { "graytext", 17 },       { "highlight", 13 },       { "highlighttext", 14 },
    { "inactiveborder", 11 }, { "inactivecaption", 3 },  { "inactivecaptiontext", 19 },
    { "infobackground", 24 }, { "infotext", 23 },        { "menu", 4 },
    { "menutext", 7 },        { "scrollbar", 0 },        { "threeddarkshadow", 21 },
    { "threedface", 15 },     { "threedhighlight", 20 }, { "threedlightshadow", 22 },
    { "threedshadow", 16 },   { "window", 5 },           { "windowframe", 6 },
    { "windowtext", 8 },
} };

bool isHexDigits(const std::string &s, size_t from)
{
    // The cast matters: isxdigit is undefined for negative char values, which non-ASCII bytes can
    // be.
    return std::all_of(s.begin() + from, s.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::optional<QColor> parseCssColor(const char *value, litehtml::document_container *container)
{
    if (!value)
        return std::nullopt;
    std::string text = value;
    litehtml::trim(text);
    litehtml::lcase(text);
    if (text[0] == '#') {
        // Four characters are "#rgb", seven "#rrggbb".
        if ((text.size() != 4 && text.size() != 7) || !isHexDigits(text, 1))
            return std::nullopt;
    } else if (text.rfind("rgb", 0) == 0) {
        // The prefix test lets "rgba(" through as well; just the brackets are checked here, not
        // the numbers.
        if (text.find('(') == std::string::npos || text.back() != ')')
            return std::nullopt;
    } else if (litehtml::web_color::resolve_name(text.c_str(), container).empty()) {
        // Old pages often leave out the '#' of a hexadecimal colour.
        if ((text.size() != 3 && text.size() != 6) || !isHexDigits(text, 0))
            return std::nullopt;
        // Names were tried first, so only unknown words get here: "ffcc00" becomes "#ffcc00".
        text.insert(text.begin(), '#');
    }
    // The result is used unchecked, which is why unsuitable text is rejected above.
    const litehtml::web_color c = litehtml::web_color::from_string(text.c_str(), container);
    return QColor(c.red, c.green, c.blue, c.alpha);
}

// Case is ignored but blanks are not trimmed, so the whole text must be the name; an unknown one
// gives an empty string.
std::string systemColorValue(const std::string &color)
{
    std::string name = color;
    litehtml::lcase(name);
    for (const SystemColorName &entry : systemColorNames) {
        if (name == entry.name)
            return toolkit::toQColor(toolkit::systemColor(entry.index)).name().toStdString();
    }
    return {};
}

} // namespace htmlview
