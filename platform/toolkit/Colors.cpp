// SPDX-License-Identifier: MIT
#include "toolkit/Colors.h"

#include "core/SystemColors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

using core::DesktopRole;

// Turns colour values that may be system references into plain RGB, from the application palette
// or the classic one. ColorToRGB() resolves a single index and desktopPalette() the whole table;
// both go through desktopValue(), where the row's role selects the classic value, a blended track
// colour or a palette entry. Palette colours come from the active group, so they do not change
// when a window loses focus.
TColor paletteValue(const QPalette &palette, QPalette::ColorRole role)
{
    const QColor c = palette.color(QPalette::Active, role);
    return core::rgb(c.red(), c.green(), c.blue());
}

QPalette::ColorRole qtRole(DesktopRole role)
{
    switch (role) {
    case DesktopRole::Window:
        // Base is Qt's background for text entry and lists; QPalette::Window would be the general
        // background instead.
        return QPalette::Base;
    case DesktopRole::WindowText:
        return QPalette::Text;
    case DesktopRole::Highlight:
        return QPalette::Highlight;
    case DesktopRole::HighlightedText:
        return QPalette::HighlightedText;
    case DesktopRole::ButtonFace:
        return QPalette::Button;
    case DesktopRole::ButtonShadow:
        return QPalette::Dark;
    case DesktopRole::ButtonText:
        return QPalette::ButtonText;
    case DesktopRole::ButtonHighlight:
        return QPalette::Light;
    case DesktopRole::ThreeDDarkShadow:
        return QPalette::Shadow;
    case DesktopRole::ThreeDLight:
        return QPalette::Midlight;
    case DesktopRole::ToolTipText:
        return QPalette::ToolTipText;
    case DesktopRole::ToolTipBase:
        return QPalette::ToolTipBase;
    // Neither has a palette entry of its own, and desktopValue() handles both before it calls
    // here.
    case DesktopRole::None:
    case DesktopRole::Track:
        break;
    }
    return QPalette::NoRole;
}

// One index's value on this desktop, from the palette given.
TColor desktopValue(const QPalette &palette, const core::SystemColorRow &row)
{
    switch (row.role) {
    case DesktopRole::None:
        return row.classic;
    case DesktopRole::Track:
        return core::trackBetween(paletteValue(palette, QPalette::Button),
                                  paletteValue(palette, QPalette::Dark));
    default:
        return paletteValue(palette, qtRole(row.role));
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    if (!core::isSystemColor(color))
        return color;
    // One index alone: the pickers resolve colours as they paint each cell.
    const auto row = core::systemColorRow(color & 0xFF);
    // The low byte of the reference is the table index; an index without a row gives black.
    return row ? desktopValue(QApplication::palette(), *row) : core::clBlack;
}

namespace toolkit {

SystemPalette desktopPalette()
{
    // Fetched once, so that all the values come from the same palette.
    const QPalette palette = QApplication::palette();
    SystemPalette values;
    for (const core::SystemColorRow &row : core::systemColorTable())
        values.set(row.index, desktopValue(palette, row));
    return values;
}

TColor classicColorToRGB(TColor color)
{
    return SystemPalette::classic().resolve(color);
}

QColor toQColor(TColor color)
{
    // Must come before the channels are split, since a system reference holds an index and not
    // red, green and blue.
    const TColor value = ColorToRGB(color);
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

} // namespace toolkit
