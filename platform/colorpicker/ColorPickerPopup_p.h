// SPDX-License-Identifier: MIT
#pragma once

// The drop-down widget's private part, shared by ColorPickerPopup.cpp (state and operations) and
// ColorPickerPopupEvents.cpp (the handlers of mouse, keyboard and window events).

#include "colorpicker/ColorPickerPopup.h"
#include "colorpicker/HexColorField.h"
#include "colorpicker/PopupGeometry.h"
#include "colorpicker/PopupState.h"

#include <QRect>

#include <optional>

namespace colorpicker {

struct ColorPickerPopup::Private
{
    ColorPickerPopup *q;
    PopupState state;
    // Keeps a column while moving up and down through rows of different widths.
    std::optional<qreal> columnX;
    bool draggingBar = false;
    QRect anchor;
    HexColorField *field = nullptr;

    explicit Private(ColorPickerPopup *popup)
        : q(popup)
    {
    }

    void relayout();
    void place();
    void setHighlight(int item);
    // Tells assistive tools that the highlighted cell has the focus.
    void announceHighlight();
    void move(Arrow arrow);
    void setBrightnessAt(qreal y);
};

} // namespace colorpicker
