// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// CSS colour values as today's browsers read them, for the bars' properties and the WebKit
// rules: hexadecimal with or without alpha, rgb(), hsl(), hwb(), lab(), lch(), oklab(),
// oklch(), colour names, transparent, currentColor, color-mix() and light-dark(), each to an
// sRGB colour with alpha (colours outside sRGB clipped channel by channel, as Chromium draws
// them). Custom properties are substituted first, by var().
namespace htmlview::css {

enum class ColorScheme { Light, Dark };

// A custom property's value as the element computes it (its own or inherited), or nothing.
using VariableLookup = std::function<std::optional<std::string>(std::string_view name)>;

struct ColorContext
{
    QColor currentColor = Qt::black;         // the element's color
    ColorScheme scheme = ColorScheme::Light; // which colour light-dark() takes
};

// The value with every var() replaced, its fallback taken where the property is missing;
// nothing when a variable is missing without a fallback or refers back to itself, which makes
// the declaration invalid at computed-value time.
std::optional<std::string> substituteVariables(std::string_view value,
                                               const VariableLookup &lookup);

// The colour a value gives, or nothing when it is not a colour. Rounded to 8 bits per channel
// as a browser stores it for drawing.
std::optional<QColor> parseColorValue(std::string_view value, const ColorContext &context = {});

} // namespace htmlview::css
