// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

namespace core {

// The classic 3-D bar's colours worked out from one base colour (Internet Explorer's
// scrollbar-base-color): the face and outer light edge in the base, the inner light edge halfway
// to white, the shadows at 60 % and 30 % of it, a black arrow. The pane draws them and the
// "Classic 3-D" text writes them, so both take them from here.
struct ClassicBevel
{
    TColor face;
    TColor arrow;
    TColor light3d;    // outer top-left edge
    TColor highlight;  // inner top-left edge
    TColor shadow;     // inner bottom-right edge
    TColor darkShadow; // outer bottom-right edge

    friend bool operator==(const ClassicBevel &, const ClassicBevel &) = default;
};

// base is plain RGB.
ClassicBevel classicBevel(TColor base);

} // namespace core
