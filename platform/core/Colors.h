// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// A colour as the pickers deliver it. Zero or positive: red in bits 0-7, green in 8-15, blue in
// 16-23 (the high byte is ignored). Negative: a reference to a system colour whose index is the
// low byte, resolved through a SystemPalette each time it is used.
using TColor = std::int32_t;

namespace core {

constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}

constexpr bool isSystemColor(TColor color)
{
    return color < 0;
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

// The system colours' indices run 0..30; every higher index resolves to black.
inline constexpr int systemColorCount = 31;

} // namespace core

// One plain RGB value per system-colour index: the classic Windows values, or those a desktop
// gives. A value type, so a text can be generated for any desktop without one.
class SystemPalette
{
public:
    // The classic values, as classic() gives them.
    SystemPalette();

    // The classic Windows values (button face #D4D0C8, shadow #808080, ...), the same everywhere.
    static SystemPalette classic();

    // Plain RGB, 0x00BBGGRR; black for an index outside 0..30.
    TColor value(int index) const;

    // An index outside 0..30 is ignored: it resolves to black whatever is set.
    void set(int index, TColor rgb);

    // A system colour reference resolved to its value here; any other colour unchanged.
    TColor resolve(TColor color) const
    {
        return core::isSystemColor(color) ? value(color & 0xFF) : color;
    }

    friend bool operator==(const SystemPalette &, const SystemPalette &) = default;

private:
    std::array<TColor, core::systemColorCount> m_values;
};
