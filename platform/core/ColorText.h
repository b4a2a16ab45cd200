// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <QStringView>

#include <optional>
#include <string>

// Colours as text: the one way this program writes a colour ("#RRGGBB") and the forms it reads.
namespace core {

// "#RRGGBB" in upper-case digits; each channel is taken as 0..255.
std::string colorText(int red, int green, int blue);

// "#RRGGBB" of the colour, a system reference resolved through the palette.
std::string colorText(TColor color, const SystemPalette &palette);

// Accepts "#RRGGBB", "RRGGBB" and "#RGB" (hex digits in either case, surrounding blanks ignored).
std::optional<TColor> parseColorText(QStringView text);

// Whether more typing could still turn the text into something parseColorText accepts.
bool couldBecomeColorText(QStringView text);

} // namespace core
