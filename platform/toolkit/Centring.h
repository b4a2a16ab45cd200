// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace toolkit {

// The client rectangle of a window whose outer rectangle (client plus frame) stands in the
// middle of `area`.
QRect frameCentredGeometry(const QSize &client, const QMargins &frame, const QRect &area);

// Where a tool window goes beside its main window, both as outer (frame) rectangles' top-left
// corners in the screen's device-independent pixels, and where the main window goes with it.
struct BesidePlacement
{
    QPoint tool;
    QPoint main;
};

// Beside the main window (`main`, its outer rectangle) on the free area `room`, `gap` apart:
// right of it, else left, else below, else above. When no side has room, the main window moves
// over by as little as makes room at one side; only on a screen too narrow for both does the tool
// window then cover the main one, by no more than the shortfall.
BesidePlacement besidePlacement(const QRect &main, const QSize &tool, const QRect &room, int gap);

// Places a top-level window, frame included, in the middle of the free area of the screen the
// user works on (the active window's, else the primary one). Where the window manager tells the
// frame only once the window is mapped, the active window's frame stands in for it, and the
// window is placed again, once, when its own frame becomes known.
void centreOnScreen(QWidget *window);

} // namespace toolkit
