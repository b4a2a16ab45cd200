// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Everything known about the system colours, one row per index: the palettes are filled from it,
// the picker names its system cells from it and the HTML view reads CSS system colour names with
// it.
namespace core {

// The part of a desktop's colour scheme a system colour takes its value from there. The toolkit
// maps each to its own palette role.
enum class DesktopRole : std::uint8_t {
    None,  // no desktop role stands for it: the classic value everywhere
    Track, // the scroll bar's track grey, halfway between ButtonFace and ButtonShadow
    Window,
    WindowText,
    Highlight,
    HighlightedText,
    ButtonFace,
    ButtonShadow,
    ButtonText,
    ButtonHighlight,
    ThreeDDarkShadow,
    ThreeDLight,
    ToolTipText,
    ToolTipBase,
};

struct SystemColorRow
{
    int index;
    TColor classic; // the classic Windows value of the index
    DesktopRole role;
    std::string_view name;                    // as the picker offers it; empty: not offered
    std::array<std::string_view, 2> cssNames; // CSS system colour names, lower case; may be empty
};

// Indices 0..30, row i for index i. Every higher index resolves to black.
std::span<const SystemColorRow> systemColorTable();

// The row of an index, nothing past the table.
std::optional<SystemColorRow> systemColorRow(int index);

// The track grey a desktop's button face and shadow give: halfway between them, as on Windows
// (#F0F0F0, #C8C8C8, #A0A0A0), darker than the face so that a face-coloured thumb shows on it.
TColor trackBetween(TColor face, TColor shadow);

} // namespace core
