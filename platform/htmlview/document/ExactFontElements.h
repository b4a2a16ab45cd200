// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace litehtml {
class document;
class element;
} // namespace litehtml

namespace htmlview {

// Chromium keeps an element's font size in fractions of a pixel (1.17em of 14 pixels is 16.38,
// 10pt is 13.33) and lays its lines out with the metrics of that size, where the engine keeps
// the size whole: a heading's line then comes out a pixel short and every box below it moves.

// The size in pixels, fractions kept, that the CSS font-size `value` gives an element whose
// parent's font is `parentSize` pixels and whose root's is `rootSize`; nothing for the values
// whose size the engine's own whole size already is (keywords, and units it sizes otherwise).
std::optional<double> exactFontSize(const char *value, double parentSize, double rootSize);

// The size Chromium gives an element whose font size comes from a size keyword (the initial
// medium among them), through em, percentages, smaller and larger since: the keyword's size
// for the monospace family alone (13 pixels for medium) where the element's family is that,
// else its size for the other families (16), times what the relative sizes make of it. Nothing
// for a size from an absolute length, or where the default size is not the browsers' 16.
// `fontSizes` are the element's own font-size values, the element's first, then its
// ancestors' (null where not set).
std::optional<double> keywordFontSize(const std::vector<const char *> &fontSizes, bool monospace,
                                      int defaultSize);

// Whether a font-family value is the monospace family alone, which Chromium sizes apart.
bool isMonospaceAlone(const char *family);

// Where Chromium draws a disc, circle or square marker (the circle's stroke centred on its
// edge), for a list item whose content starts at `contentLeft` and whose first line's baseline
// is at `baseline`, in a font of `ascent` pixels above the baseline (without leading): a
// 3.16-pixel disc for Tahoma of 10 pixels, 5.16 for Arial of 16.
QRectF symbolMarkerRect(int contentLeft, int baseline, int ascent);

// An element's top or bottom margin as Chromium keeps it, when it is in em (1.67em of a
// 10.79-pixel heading is 18.02): the engine holds it rounded. Nothing for other margins.
std::optional<double> exactMargin(const litehtml::element &element, bool top);

// An element's line height as Chromium keeps it, when it is a number, a percentage or em of
// its exact font size (1.5 of 13 pixels is 19.5; the engine's lines are 20); nothing otherwise.
std::optional<double> exactLineHeight(const litehtml::element &element);

// The engine reads the numeric weights it lists (100 to 700) as normal, so that 600 and 700
// draw regular where Chromium draws the bold face: the keyword the engine reads as that weight
// (bold for 700, bolder for its 600, lighter for its 300), or null where it reads the value right.
const char *engineWeightName(const char *weight);

// The element the engine would make for `tag`, as one that keeps its exact font size and lays
// its lines out with that size's metrics; null for the tags the engine makes elements of its own
// kinds for (images, tables, rows, line breaks, style and script).
std::shared_ptr<litehtml::element>
makeExactFontElement(const char *tag, const std::shared_ptr<litehtml::document> &document);

} // namespace htmlview
