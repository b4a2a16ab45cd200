// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

// The program's icon: a grey vertical scroll bar (up arrow, dark-outlined thumb, down arrow) with
// transparent corners.
QIcon lumivaneIcon();

// The picture at size x size pixels, transparent around the bar. The picture is drawn on a grid of
// 16 x 16 cells; other sizes get the largest grid that fits, centred.
QImage lumivaneIconImage(int size);

// Paints the picture into the square (0, 0, size, size) with painter operations alone, so a
// vector device gets the very picture the window shows. Nothing is painted outside the bar.
void paintLumivaneIcon(QPainter &painter, int size);
