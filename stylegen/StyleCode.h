#pragma once

#include "Colors.h"

#include <cstdint>
#include <string>

namespace stylegen {

// "#RRGGBB" of the resolved colour.
std::string ColorToHTML(TColor color);

// "#RRGGBB" of the resolved colour with delta added to each channel, each clamped to 0..255.
std::string ShadeColorToHTML(TColor color, std::int32_t delta);

// The style block for a scrollbar type (0 Basic, 1 Flat, 2 Shadow; anything else gives the
// header line alone). Every line starts with two spaces and ends in CR LF.
std::string BuildStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow, TColor border);

} // namespace stylegen
