// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QPalette>

#include <array>
#include <optional>
#include <span>
#include <string_view>

// Everything known about the system colours, one row per index: ColorToRGB resolves from it, the
// picker names its system cells from it and the HTML view reads CSS system colour names with it.
namespace toolkit {

// Where a system colour's current value comes from.
enum class SystemColorSource : std::uint8_t {
    Classic, // the fixed classic value: no Qt palette role stands for it
    Palette, // the row's role of the application palette
    Track,   // the scroll bar's track grey, halfway between Button and Dark
};

struct SystemColorRow
{
    int index;
    TColor classic; // the classic Windows value of the index
    SystemColorSource source;
    QPalette::ColorRole role;                 // read when source is Palette
    std::string_view name;                    // as the picker offers it; empty: not offered
    std::array<std::string_view, 2> cssNames; // CSS system colour names, lower case; may be empty
};

// Indices 0..30, row i for index i. Every higher index resolves to black.
std::span<const SystemColorRow> systemColorTable();

// The row of an index, nothing past the table.
std::optional<SystemColorRow> systemColorRow(int index);

} // namespace toolkit
