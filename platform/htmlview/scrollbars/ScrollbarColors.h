// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <QColor>

#include <functional>
#include <optional>

namespace htmlview {

// The resolved colours of the page's scroll bars, one per part of a classic 3-D scroll bar.
struct ScrollbarColors
{
    QColor face;
    QColor arrow;
    QColor light3d;    // outer top-left edge
    QColor highlight;  // inner top-left edge
    QColor shadow;     // inner bottom-right edge
    QColor darkShadow; // outer bottom-right edge
    QColor track;      // meaningful only when ditheredTrack is false
    bool ditheredTrack = true;
    // The face of the thumb and the arrow buttons under the pointer and held down, where the
    // page's rules give one (the ::-webkit-scrollbar-thumb :hover and :active rules that colour
    // the buttons too); invalid: the face.
    QColor hoverFace;
    QColor pressedFace;

    bool operator==(const ScrollbarColors &other) const = default;

    // The colours of a page that sets none of the scroll bar properties.
    static ScrollbarColors systemDefaults(const SystemPalette &palette = SystemPalette::classic());

    // Reads the eight scroll bar properties through lookup (which yields a colour for a property
    // name when the page sets a valid one) and fills in every part left unset, from the base
    // colour or else from the system colours of the palette.
    using Lookup = std::function<std::optional<QColor>(const char *property)>;
    static ScrollbarColors resolve(const Lookup &lookup,
                                   const SystemPalette &palette = SystemPalette::classic());
};

} // namespace htmlview
