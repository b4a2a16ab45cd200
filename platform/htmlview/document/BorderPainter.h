// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <litehtml.h>

class QPainter;

namespace htmlview {

// Draws the four sides of a CSS border inside a border box: solid, double, dotted, dashed and
// the 3-D styles, whose two tones are made from the border's own colour. Corners are mitred.
void drawCssBorders(QPainter &painter, const litehtml::borders &borders, const QRect &box);

} // namespace htmlview
