// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <QColor>

#include <litehtml.h>

#include <optional>
#include <string>
#include <string_view>

namespace htmlview {

// A CSS colour value as a page wrote it: #rgb, #rrggbb, rgb(), a colour name, a system colour
// name (resolved through the container), or hexadecimal digits without their '#'. Nothing for a
// value that is not a colour.
std::optional<QColor> parseCssColor(const char *value, litehtml::document_container *container);

// The style sheet with each colour the engine would misread or drop, in the declarations of its
// rules, written in a form it reads exactly: today's colour functions (hsl(), hwb(), lab(),
// oklch(), color(), color-mix(), ...), rgba() with alpha (which it truncates where browsers
// round) and hexadecimal with alpha. A value that depends on the element (currentColor, var(),
// light-dark()) is left as it is.
std::string plainColours(std::string_view sheet);
// The colour litehtml worked out, as Qt paints it.
QColor fromWebColor(const litehtml::web_color &color);

// The value ("#rrggbb") of a CSS system colour name, any case, in a palette; empty for other
// names.
std::string systemColorValue(const std::string &color, const SystemPalette &palette);

} // namespace htmlview
