// SPDX-License-Identifier: MIT
#include "core/Colors.h"

#include "core/SystemColors.h"

SystemPalette::SystemPalette()
{
    // The array has no initialiser of its own; the table's rows, one for each index, fill all of
    // it.
    for (const core::SystemColorRow &row : core::systemColorTable())
        m_values[static_cast<std::size_t>(row.index)] = row.classic;
}

SystemPalette SystemPalette::classic()
{
    return SystemPalette();
}

TColor SystemPalette::value(int index) const
{
    // resolve() passes a reference's whole low byte, so indices up to 255 can arrive here, well
    // past the array.
    if (index < 0 || index >= core::systemColorCount)
        return core::clBlack;
    return m_values[static_cast<std::size_t>(index)];
}

void SystemPalette::set(int index, TColor rgb)
{
    if (index < 0 || index >= core::systemColorCount)
        return;
    // Plain RGB only: a reference stored here would resolve to itself.
    m_values[static_cast<std::size_t>(index)] = rgb & 0xFFFFFF;
}
