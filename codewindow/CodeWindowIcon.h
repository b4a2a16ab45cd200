// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

namespace codewindow {

// The code window's picture: two overlapping sheets of teal bands, the second lower and further
// right, on a transparent background. Drawn for 16 and 32 pixels; other sizes get the nearer
// of the two, scaled.
QImage codeWindowIconImage(int size);

// Both pictures in one icon.
QIcon codeWindowIcon();

} // namespace codewindow
