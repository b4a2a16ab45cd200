// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <QColor>

// The desktop's system colours: the colour core's values, read from the application palette.

// Resolves a system colour reference to its current RGB value, read from the application palette
// at each call; any other value is returned unchanged.
TColor ColorToRGB(TColor color);

namespace toolkit {

using core::blueOf;
using core::greenOf;
using core::redOf;
using core::rgb;
using core::systemColor;

using core::cl3DDkShadow;
using core::cl3DLight;
using core::clBlack;
using core::clBtnFace;
using core::clBtnHighlight;
using core::clBtnShadow;
using core::clBtnText;
using core::clScrollBar;
using core::clWindow;
using core::clWindowText;

// The desktop's palette now: each system colour from its role of the application palette, the
// track grey between the button face and shadow, the classic value where no role stands for it.
// Read at each call, so that a change of the colour scheme shows at the next use.
SystemPalette desktopPalette();

// A colour value with system references resolved from the classic Windows palette (button face
// #D4D0C8, shadow #808080, ...), the same on every desktop; any other value is returned unchanged.
TColor classicColorToRGB(TColor color);

// The colour to paint for a colour value, system references resolved now.
QColor toQColor(TColor color);

} // namespace toolkit
