// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

namespace core {

// The WCAG 2 contrast ratio of two plain RGB colours (1 to 21), from their relative luminance
// with the sRGB transfer.
double contrastRatio(TColor a, TColor b);

} // namespace core
