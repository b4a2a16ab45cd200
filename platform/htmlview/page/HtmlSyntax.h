// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

// Character classes and element names that the sanitizer's jobs read markup and style sheets by.
namespace htmlview::sanitizer::syntax {

inline char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// White space as HTML and CSS both define it.
inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Elements that never hold anything, so they never stay open.
inline bool isVoidElement(std::string_view name)
{
    static constexpr std::array<std::string_view, 19> names = {
        "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",  "image",
        "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr",
    };
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace htmlview::sanitizer::syntax
