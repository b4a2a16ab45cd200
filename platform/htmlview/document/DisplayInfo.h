// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

namespace htmlview {

// What a page needs to know of the device it is shown on: the logical resolution that turns
// points into pixels, and the screen size for media queries (invalid: the client area's).
struct DisplayInfo
{
    int logicalDpi = 96;
    QSize screenSize;
};

} // namespace htmlview
