// SPDX-License-Identifier: MIT
#include "core/SystemColors.h"

#include <QtGlobal>

namespace core {

namespace {

using Role = DesktopRole;

// A row whose value is the same on every desktop, hence Role::None. Leaving css out gives two
// empty names, as the rows from 25 on do.
constexpr SystemColorRow classic(int index, TColor value, std::string_view name,
                                 std::array<std::string_view, 2> css = {})
{
    return { index, value, Role::None, name, css };
}

// A row whose value a desktop may replace; the RGB given here is still the one the classic palette
// uses.
constexpr SystemColorRow desktop(int index, TColor value, Role role, std::string_view name,
                                 std::array<std::string_view, 2> css)
{
    return { index, value, role, name, css };
}

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it in English, so
// whoever shows a name has to translate it in the "SystemColors" context. Where a row lists one
// CSS name, the second is an empty view, which a search by name must not take for a match. A row's
// position must equal its index, so new rows cannot simply be put in where they read well.
constexpr std::array<SystemColorRow, systemColorCount> table = { {
    desktop(0, rgb(212, 208, 200), Role::Track, QT_TRANSLATE_NOOP("SystemColors", "Scroll Bar"),
            { "scrollbar" }),
    classic(1, rgb(58, 110, 165), QT_TRANSLATE_NOOP("SystemColors", "Desktop"), { "background" }),
    classic(2, rgb(10, 36, 106), QT_TRANSLATE_NOOP("SystemColors", "Active Caption"),
            { "activecaption" }),
    classic(3, rgb(128, 128, 128), QT_TRANSLATE_NOOP("SystemColors", "Inactive Caption"),
            { "inactivecaption" }),
    classic(4, rgb(212, 208, 200), QT_TRANSLATE_NOOP("SystemColors", "Menu"), { "menu" }),
    desktop(5, rgb(255, 255, 255), Role::Window, QT_TRANSLATE_NOOP("SystemColors", "Window"),
            { "window" }),
    classic(6, rgb(0, 0, 0), QT_TRANSLATE_NOOP("SystemColors", "Window Frame"), { "windowframe" }),
    classic(7, rgb(0, 0, 0), QT_TRANSLATE_NOOP("SystemColors", "Menu Text"), { "menutext" }),
    desktop(8, rgb(0, 0, 0), Role::WindowText, QT_TRANSLATE_NOOP("SystemColors", "Window Text"),
            { "windowtext" }),
    classic(9, rgb(255, 255, 255), QT_TRANSLATE_NOOP("SystemColors", "Caption Text"),
            { "captiontext" }),
    classic(10, rgb(212, 208, 200), QT_TRANSLATE_NOOP("SystemColors", "Active Border"),
            { "activeborder" }),
    classic(11, rgb(212, 208, 200), QT_TRANSLATE_NOOP("SystemColors", "Inactive Border"),
            { "inactiveborder" }),
    classic(12, rgb(128, 128, 128), QT_TRANSLATE_NOOP("SystemColors", "Application Workspace"),
            { "appworkspace" }),
    desktop(13, rgb(10, 36, 106), Role::Highlight, QT_TRANSLATE_NOOP("SystemColors", "Highlight"),
            { "highlight" }),
    desktop(14, rgb(255, 255, 255), Role::HighlightedText,
            QT_TRANSLATE_NOOP("SystemColors", "Highlight Text"), { "highlighttext" }),
    desktop(15, rgb(212, 208, 200), Role::ButtonFace,
            QT_TRANSLATE_NOOP("SystemColors", "Button Face"), { "buttonface", "threedface" }),
    desktop(16, rgb(128, 128, 128), Role::ButtonShadow,
            QT_TRANSLATE_NOOP("SystemColors", "Button Shadow"), { "buttonshadow", "threedshadow" }),
    classic(17, rgb(128, 128, 128), QT_TRANSLATE_NOOP("SystemColors", "Gray Text"), { "graytext" }),
    desktop(18, rgb(0, 0, 0), Role::ButtonText, QT_TRANSLATE_NOOP("SystemColors", "Button Text"),
            { "buttontext" }),
    classic(19, rgb(212, 208, 200), QT_TRANSLATE_NOOP("SystemColors", "Inactive Caption Text"),
            { "inactivecaptiontext" }),
    desktop(20, rgb(255, 255, 255), Role::ButtonHighlight,
            QT_TRANSLATE_NOOP("SystemColors", "Button Highlight"),
            { "buttonhighlight", "threedhighlight" }),
    desktop(21, rgb(64, 64, 64), Role::ThreeDDarkShadow,
            QT_TRANSLATE_NOOP("SystemColors", "3-D Dark Shadow"), { "threeddarkshadow" }),
    desktop(22, rgb(212, 208, 200), Role::ThreeDLight,
            QT_TRANSLATE_NOOP("SystemColors", "3-D Light"), { "threedlightshadow" }),
    desktop(23, rgb(0, 0, 0), Role::ToolTipText, QT_TRANSLATE_NOOP("SystemColors", "Tooltip Text"),
            { "infotext" }),
    desktop(24, rgb(255, 255, 225), Role::ToolTipBase,
            QT_TRANSLATE_NOOP("SystemColors", "Tooltip Background"), { "infobackground" }),
    // The picker offers none of the rest, and CSS has no names for them.
    classic(25, rgb(0, 0, 0), {}),       // unassigned
    classic(26, rgb(0, 0, 128), {}),     // hot-tracked item
    classic(27, rgb(166, 202, 240), {}), // active caption gradient
    classic(28, rgb(192, 192, 192), {}), // inactive caption gradient
    classic(29, rgb(49, 106, 197), {}),  // highlighted menu item
    classic(30, rgb(236, 233, 216), {}), // menu bar
} };

// Evaluated at compile time. It catches swapped rows and also a row left out: the array's length
// is fixed, so a missing row leaves a zeroed one at the end, whose index 0 does not match position
// 30.
constexpr bool rowsInIndexOrder()
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].index != static_cast<int>(i))
            return false;
    return true;
}
// systemColorRow looks a row up by position and relies on this; without it a misplaced row would
// answer for the wrong index.
static_assert(rowsInIndexOrder(), "row i must describe index i");

} // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const SystemColorRow> systemColorTable()
{
    return table;
}

// Returns a copy of the row. Its string views point at literals, so they outlive the copy.
std::optional<SystemColorRow> systemColorRow(int index)
{
    // The check comes before the cast, since a negative index would turn into a huge unsigned one.
    if (index < 0 || index >= static_cast<int>(table.size()))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

// Both colours must be plain RGB, with system references resolved first: the channels are read
// straight from the bits, so clBtnFace would count as red 15 with no green or blue.
TColor trackBetween(TColor face, TColor shadow)
{
    // Halves are rounded down. The classic face (212, 208, 200) and shadow (128, 128, 128) give
    // (170, 168, 164), which is not the value row 0 holds: that one equals the face.
    const auto mid = [](int a, int b) { return (a + b) / 2; };
    return rgb(mid(redOf(face), redOf(shadow)), mid(greenOf(face), greenOf(shadow)),
               mid(blueOf(face), blueOf(shadow)));
}

} // namespace core
