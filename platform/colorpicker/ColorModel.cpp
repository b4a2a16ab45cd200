// SPDX-License-Identifier: MIT
#include "colorpicker/ColorModel.h"

#include "toolkit/ColorText.h"
#include "toolkit/SystemColors.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace colorpicker {

namespace {

using toolkit::rgb;
using toolkit::systemColor;

constexpr std::array<NamedColor, 40> standard = { {
    { rgb(0x00, 0x00, 0x00), "Black" },
    { rgb(0x99, 0x33, 0x00), "Brown" },
    { rgb(0x33, 0x33, 0x00), "Olive Green" },
    { rgb(0x00, 0x33, 0x00), "Dark Green" },
    { rgb(0x00, 0x33, 0x66), "Dark Teal" },
    { rgb(0x00, 0x00, 0x80), "Dark Blue" },
    { rgb(0x33, 0x33, 0x99), "Indigo" },
    { rgb(0x33, 0x33, 0x33), "Gray-80%" },

    { rgb(0x80, 0x00, 0x00), "Dark Red" },
    { rgb(0xFF, 0x66, 0x00), "Orange" },
    { rgb(0x80, 0x80, 0x00), "Dark Yellow" },
    { rgb(0x00, 0x80, 0x00), "Green" },
    { rgb(0x00, 0x80, 0x80), "Teal" },
    { rgb(0x00, 0x00, 0xFF), "Blue" },
    { rgb(0x66, 0x66, 0x99), "Blue-Gray" },
    { rgb(0x80, 0x80, 0x80), "Gray-50%" },

    { rgb(0xFF, 0x00, 0x00), "Red" },
    { rgb(0xFF, 0x99, 0x00), "Light Orange" },
    { rgb(0x99, 0xCC, 0x00), "Lime" },
    { rgb(0x33, 0x99, 0x66), "Sea Green" },
    { rgb(0x33, 0xCC, 0xCC), "Aqua" },
    { rgb(0x33, 0x66, 0xFF), "Light Blue" },
    { rgb(0x80, 0x00, 0x80), "Violet" },
    { rgb(0x96, 0x96, 0x96), "Gray-40%" },

    { rgb(0xFF, 0x00, 0xFF), "Pink" },
    { rgb(0xFF, 0xCC, 0x00), "Gold" },
    { rgb(0xFF, 0xFF, 0x00), "Yellow" },
    { rgb(0x00, 0xFF, 0x00), "Bright Green" },
    { rgb(0x00, 0xFF, 0xFF), "Turquoise" },
    { rgb(0x00, 0xCC, 0xFF), "Sky Blue" },
    { rgb(0x99, 0x33, 0x66), "Plum" },
    { rgb(0xC0, 0xC0, 0xC0), "Gray-25%" },

    { rgb(0xFF, 0x99, 0xCC), "Rose" },
    { rgb(0xFF, 0xCC, 0x99), "Tan" },
    { rgb(0xFF, 0xFF, 0x99), "Light Yellow" },
    { rgb(0xCC, 0xFF, 0xCC), "Light Green" },
    { rgb(0xCC, 0xFF, 0xFF), "Light Turquoise" },
    { rgb(0x99, 0xCC, 0xFF), "Pale Blue" },
    { rgb(0xCC, 0x99, 0xFF), "Lavender" },
    { rgb(0xFF, 0xFF, 0xFF), "White" },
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
    static const std::vector<NamedColor> offered = buildSystemColors();
    return offered;
}

QString colorName(TColor color)
{
    if (color < 0) {
        const auto row = toolkit::systemColorRow(color & 0xFF);
        return row ? QString::fromLatin1(row->name.data(), qsizetype(row->name.size())) : QString();
    }
    const auto list = standardColors();
    const auto it
        = std::find_if(list.begin(), list.end(),
                       [key = plain(color)](const NamedColor &c) { return c.color == key; });
    return it == list.end() ? QString() : QString::fromLatin1(it->name);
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
    return { std::numbers::sqrt3 * (cell.q + cell.r / 2.0), 1.5 * cell.r };
}

TColor color(Cell cell, double brightness)
{
    const int ring = std::max({ std::abs(cell.q), std::abs(cell.r), std::abs(cell.q + cell.r) });
    const QPointF at = centre(cell);
    // Red at the top, then round clockwise through yellow, green and blue.
    double hue = ring == 0 ? 0.0 : std::atan2(at.x(), -at.y()) / (2 * std::numbers::pi);
    if (hue < 0)
        hue += 1.0;
    const QColor c = QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(ring) / rings,
                                      static_cast<float>(std::clamp(brightness, 0.0, 1.0)));
    return toolkit::rgb(c.red(), c.green(), c.blue());
}

} // namespace honeycomb

TColor grey(int index)
{
    const int level = 255 - index * 255 / (greyCount - 1);
    return toolkit::rgb(level, level, level);
}

} // namespace colorpicker
