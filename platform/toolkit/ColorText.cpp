// SPDX-License-Identifier: MIT
#include "toolkit/ColorText.h"

namespace toolkit {

// Resolves system references through ColorToRGB() first, then has the core format the three
// channels.
std::string colorText(TColor color)
{
    const TColor value = ColorToRGB(color);
    return core::colorText(redOf(value), greenOf(value), blueOf(value));
}

} // namespace toolkit
