// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/page/NestingBounds.h"
#include "htmlview/page/PageSerializer.h"
#include "htmlview/page/SanitizerLimits.h"
#include "htmlview/page/StyleSheetFilter.h"
#include "htmlview/page/TextDecoding.h"

#include <QByteArray>

#include <string>

// Makes a page safe to hand to the HTML engine. Its four jobs each have their own file: reading
// the bytes as text (TextDecoding), a first bound on the nesting before the parser sees the text
// (NestingBounds), the style sheet filter (StyleSheetFilter) and writing the parsed page out
// again (PageSerializer); the bounds they apply are in SanitizerLimits.h.
namespace htmlview::sanitizer {

// The whole treatment: decode, bound the nesting, parse, clamp attribute numbers, filter style
// sheets, drop scripts and comments, and write the result out as HTML again. Without author
// styles, the page's style elements and style attributes are left out too.
std::string sanitizePage(const QByteArray &bytes, bool keepAuthorStyles = true);
// The same, with the page's layout mode.
SerializedPage sanitizeDocument(const QByteArray &bytes, bool keepAuthorStyles = true);

} // namespace htmlview::sanitizer
