// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/Colors.h"

#include <QPointF>
#include <QString>

#include <span>

// The colours the drop-down offers and the texts that describe them; no widgets here.
namespace colorpicker {

struct NamedColor
{
    TColor color;
    const char *name;
};

// The 40 standard colours, row by row, 8 to a row.
std::span<const NamedColor> standardColors();
inline constexpr int standardColumns = 8;

// The system colours offered when a picker shows them, as references (index in the low byte).
std::span<const NamedColor> systemColors();

// The name of a standard colour, or of the system colour a reference points to; empty otherwise.
QString colorName(TColor color);

// "#RRGGBB" of the colour, system references resolved to their current value.
QString hexText(TColor color);

// "Black, #000000" for a named colour, "#123456" for any other.
QString describeColor(TColor color);

// A caption as shown, without its mnemonic marks ("&&" stays as one "&").
QString withoutMnemonics(QString text);

// The honeycomb: hexagonal cells in rings around a white centre. Hue runs around the centre,
// saturation grows ring by ring, and the brightness (0..1) scales every cell alike.
namespace honeycomb {

inline constexpr int rings = 6;

struct Cell
{
    int q; // axial coordinates of the hexagonal lattice
    int r;
};

std::span<const Cell> cells();

// Centre of a cell in units of the hexagon's radius (centre to corner), pointy side up,
// relative to the middle cell.
QPointF centre(Cell cell);

TColor color(Cell cell, double brightness);

} // namespace honeycomb

// The grey cells, white to black.
inline constexpr int greyCount = 16;
TColor grey(int index);

} // namespace colorpicker
