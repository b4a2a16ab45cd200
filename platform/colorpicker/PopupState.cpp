// SPDX-License-Identifier: MIT
#include "colorpicker/PopupState.h"

#include "colorpicker/ColorModel.h"

namespace colorpicker {

// Translates between items and colours: colorOf looks up an item's colour by area and index, and
// itemHolding calls it on the items until one matches exactly. The indices must follow the order
// of the colour tables, as the layout numbers them. Honeycomb colours depend on the brightness, so
// a match there can change with it.
TColor PopupState::colorOf(const PopupItem &item) const
{
    switch (item.area) {
    case PopupArea::Default:
        return settings.defaultColor;
    case PopupArea::Palette:
        return standardColors()[static_cast<std::size_t>(item.index)].color;
    case PopupArea::System:
        return systemColors()[static_cast<std::size_t>(item.index)].color;
    case PopupArea::Honeycomb:
        return honeycomb::color(honeycomb::cells()[static_cast<std::size_t>(item.index)],
                                brightness);
    case PopupArea::Grey:
        return grey(item.index);
    case PopupArea::MoreColors:
        break;
    }
    return toolkit::clBlack;
}

int PopupState::itemHolding(TColor color) const
{
    // The palette first: a colour offered in several places is found where most people look.
    for (const PopupArea area : { PopupArea::Palette, PopupArea::System, PopupArea::Grey,
                                  PopupArea::Honeycomb, PopupArea::Default }) {
        // MoreColors is not searched, because the black colorOf returns for it is not on offer.
        for (int i = 0; i < count(); ++i) {
            if (item(i).area == area && colorOf(item(i)) == color)
                return i;
        }
    }
    return -1;
}

} // namespace colorpicker
