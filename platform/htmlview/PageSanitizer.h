#pragma once

#include <QByteArray>

#include <cstddef>
#include <string>
#include <string_view>

// Makes a page safe to hand to the HTML engine. The engine recurses once per nesting level, and
// its parser and selector matching grow much faster than the input on some shapes of markup, so
// what it receives is bounded here; a page cut down this way still shows what it can.
namespace pagesanitizer {

// Bytes beyond this are not read: the pane shows small pages.
inline constexpr qsizetype maxPageBytes = 2 * 1024 * 1024;
// Elements nested deeper than this lose their tags (their text stays in place).
inline constexpr int maxElementDepth = 256;
// Tables nested deeper than this are shown as text: their layout cost grows exponentially.
inline constexpr int maxTableDepth = 4;
// A cheap first guess at the nesting, made before the real parser sees the text.
inline constexpr int maxEstimatedDepth = 512;

// The page's text as UTF-8: a byte-order mark is honoured, bytes that are not UTF-8 are read as
// Windows-1252, and NUL characters are replaced.
std::string decodeToUtf8(const QByteArray &bytes);

// The text with the opening tags left out that would, by a rough reading of its tags, leave more
// than maxDepth elements open at once; what those elements hold stays.
std::string boundNesting(std::string_view html, int maxDepth);

// The style sheet without the rules whose selectors are too costly to match.
std::string filterStyleSheet(std::string_view css);

// The whole treatment: decode, bound the nesting, parse, clamp attribute numbers, filter style
// sheets, drop scripts and comments, and write the result out as HTML again. Without author
// styles, the page's style elements and style attributes are left out too.
std::string sanitizePage(const QByteArray &bytes, bool keepAuthorStyles = true);

} // namespace pagesanitizer
