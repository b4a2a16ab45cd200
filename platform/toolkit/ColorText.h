// SPDX-License-Identifier: MIT
#pragma once

#include "core/ColorText.h"
#include "toolkit/Colors.h"

#include <string>

// Colour text lives in the colour core; the toolkit adds the desktop's resolution of system
// references.
namespace toolkit {

using core::colorText;
using core::couldBecomeColorText;
using core::parseColorText;

// "#RRGGBB" of the colour's current value, system references resolved from the desktop now.
std::string colorText(TColor color);

} // namespace toolkit
