// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QString>

class QWidget;

namespace colorpicker {

// Lets assistive tools see the picker as a drop-down button named after its label and colour,
// and every cell of the drop-down with its colour's name and hex. Safe to call more than once.
void installAccessibility();

// "Arrow Color, black, #000000": the caption of the label whose buddy the picker is, then the
// colour's name where it has one, then its hex.
QString pickerAccessibleName(const QWidget *picker, TColor color);

} // namespace colorpicker
