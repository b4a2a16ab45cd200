// SPDX-License-Identifier: MIT
#include "toolkit/SystemColors.h"

namespace toolkit {

namespace {

using Source = SystemColorSource;

// Holds the system colours as a table built at compile time, in which the row at position i
// describes colour index i. The small constexpr builders fill in the source and palette role, so
// that most rows state only what differs. A static_assert proves the order, and the lookup relies
// on it to index the table directly instead of searching. Callers get either a view of the whole
// table or a copy of one row.
constexpr SystemColorRow classic(int index, TColor value, std::string_view name,
                                 std::array<std::string_view, 2> css = {})
{
    return { index, value, Source::Classic, QPalette::NoRole, name, css };
}

// Unlike classic, this asks for a palette role and has no default for the CSS names, so a row tied
// to a palette role cannot leave either out by accident.
constexpr SystemColorRow palette(int index, TColor value, QPalette::ColorRole role,
                                 std::string_view name, std::array<std::string_view, 2> css)
{
    return { index, value, Source::Palette, role, name, css };
}

// Row 0 is written out because neither builder produces Source::Track. A row with a single CSS
// name leaves the second entry empty, and rows 25 to 30 have neither a name nor CSS names, so code
// that goes through the names must expect empty ones. A row added at the end needs the array size
// raised too.
constexpr std::array<SystemColorRow, 31> table = { {
    { 0, rgb(212, 208, 200), Source::Track, QPalette::NoRole, "Scroll Bar", { "scrollbar" } },
    classic(1, rgb(58, 110, 165), "Desktop", { "background" }),
    classic(2, rgb(10, 36, 106), "Active Caption", { "activecaption" }),
    classic(3, rgb(128, 128, 128), "Inactive Caption", { "inactivecaption" }),
    classic(4, rgb(212, 208, 200), "Menu", { "menu" }),
    palette(5, rgb(255, 255, 255), QPalette::Base, "Window", { "window" }),
    classic(6, rgb(0, 0, 0), "Window Frame", { "windowframe" }),
    classic(7, rgb(0, 0, 0), "Menu Text", { "menutext" }),
    palette(8, rgb(0, 0, 0), QPalette::Text, "Window Text", { "windowtext" }),
    classic(9, rgb(255, 255, 255), "Caption Text", { "captiontext" }),
    classic(10, rgb(212, 208, 200), "Active Border", { "activeborder" }),
    classic(11, rgb(212, 208, 200), "Inactive Border", { "inactiveborder" }),
    classic(12, rgb(128, 128, 128), "Application Workspace", { "appworkspace" }),
    palette(13, rgb(10, 36, 106), QPalette::Highlight, "Highlight", { "highlight" }),
    palette(14, rgb(255, 255, 255), QPalette::HighlightedText, "Highlight Text",
            { "highlighttext" }),
    palette(15, rgb(212, 208, 200), QPalette::Button, "Button Face",
            { "buttonface", "threedface" }),
    palette(16, rgb(128, 128, 128), QPalette::Dark, "Button Shadow",
            { "buttonshadow", "threedshadow" }),
    classic(17, rgb(128, 128, 128), "Gray Text", { "graytext" }),
    palette(18, rgb(0, 0, 0), QPalette::ButtonText, "Button Text", { "buttontext" }),
    classic(19, rgb(212, 208, 200), "Inactive Caption Text", { "inactivecaptiontext" }),
    palette(20, rgb(255, 255, 255), QPalette::Light, "Button Highlight",
            { "buttonhighlight", "threedhighlight" }),
    palette(21, rgb(64, 64, 64), QPalette::Shadow, "3-D Dark Shadow", { "threeddarkshadow" }),
    palette(22, rgb(212, 208, 200), QPalette::Midlight, "3-D Light", { "threedlightshadow" }),
    palette(23, rgb(0, 0, 0), QPalette::ToolTipText, "Tooltip Text", { "infotext" }),
    palette(24, rgb(255, 255, 225), QPalette::ToolTipBase, "Tooltip Background",
            { "infobackground" }),
    // The picker offers none of the rest, and CSS has no names for them.
    classic(25, rgb(0, 0, 0), {}),       // unassigned
    classic(26, rgb(0, 0, 128), {}),     // hot-tracked item
    classic(27, rgb(166, 202, 240), {}), // active caption gradient
    classic(28, rgb(192, 192, 192), {}), // inactive caption gradient
    classic(29, rgb(49, 106, 197), {}),  // highlighted menu item
    classic(30, rgb(236, 233, 216), {}), // menu bar
} };

// Runs in the compiler. If rows 5 and 6 were swapped, table[5].index would be 6 and the result
// false.
constexpr bool rowsInIndexOrder()
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].index != static_cast<int>(i))
            return false;
    return true;
}
// This also catches a missing row: the array would be filled up with a zeroed row whose index is
// 0, which does not match its position.
static_assert(rowsInIndexOrder(), "row i must describe index i");

} // namespace

// The span points into the constant table itself, so it stays valid for the whole run and copies
// nothing.
std::span<const SystemColorRow> systemColorTable()
{
    return table;
}

std::optional<SystemColorRow> systemColorRow(int index)
{
    // The size is cast to int so that the comparison stays signed. Index 30 is the last one
    // accepted; -1 and 31 both give nullopt.
    if (index < 0 || index >= static_cast<int>(table.size()))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

} // namespace toolkit
