// SPDX-License-Identifier: MIT
#pragma once

#include "colorpicker/PopupLayout.h"
#include "toolkit/Colors.h"

namespace colorpicker {

// What the drop-down shows at a moment: the widget changes it, the painter draws from it.
struct PopupState
{
    PopupSettings settings;
    PopupLayout layout;
    bool extended = false;             // the custom area is shown
    double brightness = 1.0;           // of the honeycomb, 0 (black) to 1 (full colour)
    TColor current = toolkit::clBlack; // the colour held when the drop-down opened
    int highlight = -1;

    const PopupItem &item(int i) const { return layout.items[static_cast<std::size_t>(i)]; }
    int count() const { return static_cast<int>(layout.items.size()); }
    // The colour a cell accepts; for the entries, the default colour or nothing (black).
    TColor colorOf(const PopupItem &item) const;
    // The item that offers the colour, or -1.
    int itemHolding(TColor color) const;
};

} // namespace colorpicker
