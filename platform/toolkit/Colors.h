// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <cstdint>

// A colour as the pickers deliver it. Zero or positive: red in bits 0-7, green in 8-15, blue in
// 16-23 (the high byte is ignored). Negative: a reference to a system colour whose index is the
// low byte, resolved to RGB each time it is used.
using TColor = std::int32_t;

// Resolves a system colour reference to its current RGB value, read from the application palette
// at each call; any other value is returned unchanged.
TColor ColorToRGB(TColor color);

namespace toolkit {

constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}

constexpr TColor rgb(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

constexpr int redOf(TColor color)
{
    return color & 0xFF;
}
constexpr int greenOf(TColor color)
{
    return (color >> 8) & 0xFF;
}
constexpr int blueOf(TColor color)
{
    return (color >> 16) & 0xFF;
}

inline constexpr TColor clScrollBar = systemColor(0);
inline constexpr TColor clWindow = systemColor(5);
inline constexpr TColor clWindowText = systemColor(8);
inline constexpr TColor clBtnFace = systemColor(15);
inline constexpr TColor clBtnShadow = systemColor(16);
inline constexpr TColor clBtnText = systemColor(18);
inline constexpr TColor clBtnHighlight = systemColor(20);
inline constexpr TColor cl3DDkShadow = systemColor(21);
inline constexpr TColor cl3DLight = systemColor(22);
inline constexpr TColor clBlack = rgb(0, 0, 0);

// A colour value with system references resolved from the classic Windows palette (button face
// #D4D0C8, shadow #808080, ...), the same on every desktop; any other value is returned unchanged.
TColor classicColorToRGB(TColor color);

// The colour to paint for a colour value, system references resolved now.
QColor toQColor(TColor color);

} // namespace toolkit
