// SPDX-License-Identifier: MIT
#include "htmlview/document/CssColors.h"

#include "core/SystemColors.h"

#include <algorithm>
#include <cctype>

namespace htmlview {

namespace {

bool isHexDigits(const std::string &s, size_t from)
{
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
        if ((text.size() != 4 && text.size() != 7) || !isHexDigits(text, 1))
            return std::nullopt;
    } else if (text.rfind("rgb", 0) == 0) {
        if (text.find('(') == std::string::npos || text.back() != ')')
            return std::nullopt;
    } else if (litehtml::web_color::resolve_name(text.c_str(), container).empty()) {
        // Old pages often leave out the '#' of a hexadecimal colour.
        if ((text.size() != 3 && text.size() != 6) || !isHexDigits(text, 0))
            return std::nullopt;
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
