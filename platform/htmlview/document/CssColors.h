// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <QColor>

#include <litehtml.h>

#include <optional>
#include <string>

namespace htmlview {

// A CSS colour value as a page wrote it: #rgb, #rrggbb, rgb(), a colour name, a system colour
// name (resolved through the container), or hexadecimal digits without their '#'. Nothing for a
// value that is not a colour.
std::optional<QColor> parseCssColor(const char *value, litehtml::document_container *container);

// The colour litehtml worked out, as Qt paints it.
QColor fromWebColor(const litehtml::web_color &color);

// The value ("#rrggbb") of a CSS system colour name, any case, in a palette; empty for other
// names.
std::string systemColorValue(const std::string &color, const SystemPalette &palette);

} // namespace htmlview
