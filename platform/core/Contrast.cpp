// SPDX-License-Identifier: MIT
#include "core/Contrast.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

double relativeLuminance(TColor rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Near black the curve is a straight line, above that a power; both map 0..1 onto 0..1.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(redOf(rgb)) + 0.7152 * linear(greenOf(rgb))
        + 0.0722 * linear(blueOf(rgb));
}

} // namespace

double contrastRatio(TColor a, TColor b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Putting the lighter colour on top makes the argument order irrelevant. The 0.05 keeps black
    // from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace core
