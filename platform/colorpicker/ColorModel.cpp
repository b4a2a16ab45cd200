// SPDX-License-Identifier: MIT
#include "colorpicker/ColorModel.h"

#include "toolkit/ColorText.h"
#include "toolkit/SystemColors.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace colorpicker {

namespace {

using toolkit::rgb;
using toolkit::systemColor;

// The names are translated where they are shown (colorName).
constexpr std::array<NamedColor, 40> standard = { {
    { rgb(0x00, 0x00, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Black") },
    { rgb(0x99, 0x33, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Brown") },
    { rgb(0x33, 0x33, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Olive Green") },
    { rgb(0x00, 0x33, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Dark Green") },
    { rgb(0x00, 0x33, 0x66), QT_TRANSLATE_NOOP("colorpicker", "Dark Teal") },
    { rgb(0x00, 0x00, 0x80), QT_TRANSLATE_NOOP("colorpicker", "Dark Blue") },
    { rgb(0x33, 0x33, 0x99), QT_TRANSLATE_NOOP("colorpicker", "Indigo") },
    { rgb(0x33, 0x33, 0x33), QT_TRANSLATE_NOOP("colorpicker", "Gray-80%") },

    { rgb(0x80, 0x00, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Dark Red") },
    { rgb(0xFF, 0x66, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Orange") },
    { rgb(0x80, 0x80, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Dark Yellow") },
    { rgb(0x00, 0x80, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Green") },
    { rgb(0x00, 0x80, 0x80), QT_TRANSLATE_NOOP("colorpicker", "Teal") },
    { rgb(0x00, 0x00, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Blue") },
    { rgb(0x66, 0x66, 0x99), QT_TRANSLATE_NOOP("colorpicker", "Blue-Gray") },
    { rgb(0x80, 0x80, 0x80), QT_TRANSLATE_NOOP("colorpicker", "Gray-50%") },

    { rgb(0xFF, 0x00, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Red") },
    { rgb(0xFF, 0x99, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Light Orange") },
    { rgb(0x99, 0xCC, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Lime") },
    { rgb(0x33, 0x99, 0x66), QT_TRANSLATE_NOOP("colorpicker", "Sea Green") },
    { rgb(0x33, 0xCC, 0xCC), QT_TRANSLATE_NOOP("colorpicker", "Aqua") },
    { rgb(0x33, 0x66, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Light Blue") },
    { rgb(0x80, 0x00, 0x80), QT_TRANSLATE_NOOP("colorpicker", "Violet") },
    { rgb(0x96, 0x96, 0x96), QT_TRANSLATE_NOOP("colorpicker", "Gray-40%") },

    { rgb(0xFF, 0x00, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Pink") },
    { rgb(0xFF, 0xCC, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Gold") },
    { rgb(0xFF, 0xFF, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Yellow") },
    { rgb(0x00, 0xFF, 0x00), QT_TRANSLATE_NOOP("colorpicker", "Bright Green") },
    { rgb(0x00, 0xFF, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Turquoise") },
    { rgb(0x00, 0xCC, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Sky Blue") },
    { rgb(0x99, 0x33, 0x66), QT_TRANSLATE_NOOP("colorpicker", "Plum") },
    { rgb(0xC0, 0xC0, 0xC0), QT_TRANSLATE_NOOP("colorpicker", "Gray-25%") },

    { rgb(0xFF, 0x99, 0xCC), QT_TRANSLATE_NOOP("colorpicker", "Rose") },
    { rgb(0xFF, 0xCC, 0x99), QT_TRANSLATE_NOOP("colorpicker", "Tan") },
    { rgb(0xFF, 0xFF, 0x99), QT_TRANSLATE_NOOP("colorpicker", "Light Yellow") },
    { rgb(0xCC, 0xFF, 0xCC), QT_TRANSLATE_NOOP("colorpicker", "Light Green") },
    { rgb(0xCC, 0xFF, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Light Turquoise") },
    { rgb(0x99, 0xCC, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Pale Blue") },
    { rgb(0xCC, 0x99, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "Lavender") },
    { rgb(0xFF, 0xFF, 0xFF), QT_TRANSLATE_NOOP("colorpicker", "White") },
} };

// Only the colour bits count when two plain colours are compared; the high byte plays no part.
constexpr TColor plain(TColor color)
{
    return color & 0xFFFFFF;
}

// The system colours that have a name to show, in index order.
std::vector<NamedColor> buildSystemColors()
{
    std::vector<NamedColor> result;
    // A name is kept as a bare pointer into the table's text, so that text must stay in place for
    // as long as the result is used and must end in a null. Rows without a name are left out, so a
    // position in this list is not the system colour's index.
    for (const toolkit::SystemColorRow &row : toolkit::systemColorTable()) {
        if (!row.name.empty())
            result.push_back({ systemColor(row.index), row.name.data() });
    }
    return result;
}

std::vector<honeycomb::Cell> buildHoneycomb()
{
    // Row by row, top to bottom and left to right, so that reading order is screen order.
    std::vector<honeycomb::Cell> result;
    // In axial coordinates a cell lies within n rings when q, r and q + r are all between -n and
    // n. The bounds of q below are the first and third of these solved for q. With n = 6, row -6
    // runs from q = 0 to 6 (7 cells), row 0 from -6 to 6 (13 cells) and row 6 from -6 to 0.
    const int n = honeycomb::rings;
    for (int r = -n; r <= n; ++r) {
        for (int q = std::max(-n, -r - n); q <= std::min(n, -r + n); ++q)
            result.push_back({ q, r });
    }
    return result;
}

} // namespace

std::span<const NamedColor> standardColors()
{
    return standard;
}

std::span<const NamedColor> systemColors()
{
    // Built on the first call and kept until the program ends, so the span handed out stays valid
    // and the name pointers are gathered once.
    static const std::vector<NamedColor> offered = buildSystemColors();
    return offered;
}

QString colorName(TColor color)
{
    // A negative value is a system reference whose low byte is the index. An unknown index and a
    // row without a name both give an empty string. The search in the standard colours below is
    // not tried for references, even if the colour they stand for now is one of them.
    if (color < 0) {
        const auto row = toolkit::systemColorRow(color & 0xFF);
        return row && !row->name.empty()
            ? QCoreApplication::translate("SystemColors", row->name.data())
            : QString();
    }
    const auto list = standardColors();
    // Only the colour asked for is masked. The table's entries are compared as they are, so they
    // must have nothing set above the low 24 bits.
    const auto it
        = std::find_if(list.begin(), list.end(),
                       [key = plain(color)](const NamedColor &c) { return c.color == key; });
    return it == list.end() ? QString() : QCoreApplication::translate("colorpicker", it->name);
}

QString hexText(TColor color)
{
    return QString::fromLatin1(toolkit::colorText(color));
}

QString describeColor(TColor color)
{
    const QString name = colorName(color);
    return name.isEmpty() ? hexText(color) : name + QStringLiteral(", ") + hexText(color);
}

QString withoutMnemonics(QString text)
{
    // The doubled marks are set aside as a control character first, or the removal of single marks
    // would take them too. "R&&D &tools" becomes "R\x01D &tools", then "R\x01D tools", then "R&D
    // tools". This relies on captions not containing \x01 themselves.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

namespace honeycomb {

std::span<const Cell> cells()
{
    static const std::vector<Cell> all = buildHoneycomb();
    return all;
}

QPointF centre(Cell cell)
{
    // Cells in a row are sqrt(3) apart. Each row down lies 1.5 lower and half a cell further right
    // for the same q, so y grows downwards as on the screen. Cell (0, 1) is centred at about
    // (0.87, 1.5).
    return { std::numbers::sqrt3 * (cell.q + cell.r / 2.0), 1.5 * cell.r };
}

TColor color(Cell cell, double brightness)
{
    // The ring is the number of steps from the middle cell. Cell (2, -3) has q + r = -1, so the
    // largest of 2, 3 and 1 puts it in ring 3, and with 6 rings its saturation is 0.5.
    const int ring = std::max({ std::abs(cell.q), std::abs(cell.r), std::abs(cell.q + cell.r) });
    const QPointF at = centre(cell);
    // Red at the top, then round clockwise through yellow, green and blue.
    double hue = ring == 0 ? 0.0 : std::atan2(at.x(), -at.y()) / (2 * std::numbers::pi);
    // atan2 gives the left half of the circle as negative angles, while the hue must lie in 0..1.
    // The leftmost cell of the middle row comes out as -0.25 and becomes 0.75; a cell straight
    // below the centre is already 0.5.
    if (hue < 0)
        hue += 1.0;
    // The brightness is clamped here, but the saturation stays within 1 only for cells of the
    // honeycomb, as cells() lists them. The middle cell has saturation 0, so its hue has no effect
    // and it turns from white to grey to black as the brightness falls.
    const QColor c = QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(ring) / rings,
                                      static_cast<float>(std::clamp(brightness, 0.0, 1.0)));
    return toolkit::rgb(c.red(), c.green(), c.blue());
}

} // namespace honeycomb

TColor grey(int index)
{
    // With 16 greys the step is 255 / 15 = 17: index 0 gives 255, index 7 gives 136 and index 15
    // gives 0. The index must be within 0..greyCount - 1, or the level leaves the range of a byte.
    const int level = 255 - index * 255 / (greyCount - 1);
    return toolkit::rgb(level, level, level);
}

} // namespace colorpicker
