// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace toolkit {

// The client rectangle of a window whose outer rectangle (client plus frame) stands in the
// middle of `area`.
QRect frameCentredGeometry(const QSize &client, const QMargins &frame, const QRect &area);

// Places a top-level window, frame included, in the middle of the free area of the screen the
// user works on (the active window's, else the primary one). Where the window manager tells the
// frame only once the window is mapped, the active window's frame stands in for it, and the
// window is placed again, once, when its own frame becomes known.
void centreOnScreen(QWidget *window);

} // namespace toolkit
