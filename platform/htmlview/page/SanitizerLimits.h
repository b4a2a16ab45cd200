// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <cstddef>

// How much of a page the HTML engine is given. The engine recurses once per nesting level, and
// its parser, table layout and selector matching grow much faster than the input on some shapes
// of markup; every bound the sanitizer applies lives here, so that they can be weighed together.
// A page cut down by them still shows what it can.
namespace htmlview::sanitizer {

// Bytes beyond this are not read: the pane shows small pages.
inline constexpr qsizetype maxPageBytes = 2 * 1024 * 1024;
// Elements nested deeper than this lose their tags (their text stays in place).
inline constexpr int maxElementDepth = 256;
// Tables nested deeper than this are shown as text: their layout cost grows exponentially.
inline constexpr int maxTableDepth = 4;
// A cheap first guess at the nesting, made before the real parser sees the text.
inline constexpr int maxEstimatedDepth = 512;

// Attribute numbers feed table grids and box sizes directly; beyond these they only cost time
// and memory. Spans keep the ranges browsers give them, but for a row span of 0 (the rest of the
// group in a browser): the engine reads before the start of its rows for it, and gets 1.
inline constexpr long long maxAttributeNumber = 100000;
inline constexpr long long minColspan = 1;
inline constexpr long long maxColspan = 1000;
inline constexpr long long minRowspan = 1;
inline constexpr long long maxRowspan = 65534;
// Longer attribute values are cut: nothing the pane shows needs more.
inline constexpr std::size_t maxAttributeValue = 64 * 1024;
// A style element's text beyond this is not read.
inline constexpr std::size_t maxStyleSheet = 256 * 1024;

// Matching a descendant combinator makes the engine try every ancestor again for each one, so the
// cost of a selector grows with the nesting depth to the power of their number; long compound
// chains, long selector lists and nested functional notations multiply it further. A rule whose
// selector goes over one of these is dropped whole.
inline constexpr std::size_t maxSelectorLength = 4096; // also bounds an at-rule's prelude
inline constexpr int maxCompounds = 8;                 // per selector
inline constexpr int maxDescendants = 4;               // descendant combinators per selector
inline constexpr int maxSelectors = 256;               // in one comma-separated list
inline constexpr int maxParens = 3;                    // nested ( or [

// Layout cost. The engine makes a box of every element and every word, and building them is
// quadratic in the number of siblings; each table cell is measured several times; placing a
// float looks at every float placed before it in the same block. Past these bounds the page is
// cut (maxElements counts elements and words), further cells are left out with their text, and
// further floats (whatever made them float) with what they hold. At the bounds the costliest
// shapes load and lay out in about a tenth of a second on one core (bench/page_limits); beyond
// them 20,000 floats took 45 s and a 700 x 300 table 30 s. The program's own pages use well
// under a hundred elements.
inline constexpr int maxElements = 5000;
inline constexpr int maxTableCells = 2000;
inline constexpr int maxFloats = 1000;

} // namespace htmlview::sanitizer
