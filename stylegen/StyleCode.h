// SPDX-License-Identifier: MIT
#pragma once

#include "core/Colors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stylegen {

// The scrollbar look, as the type selector's index holds it.
enum class ScrollbarType : std::int32_t { Basic = 0, Flat = 1, Shadow = 2 };

// The type for a selector index; nothing for -1 (no selection) or any other index.
constexpr std::optional<ScrollbarType> scrollbarType(std::int32_t typeIndex)
{
    if (typeIndex < 0 || typeIndex > 2)
        return std::nullopt;
    return static_cast<ScrollbarType>(typeIndex);
}

// "#RRGGBB" of the colour, a system reference resolved through the palette.
std::string ColorToHTML(TColor color, const SystemPalette &palette);

// "#RRGGBB" of the resolved colour with delta added to each channel, each clamped to 0..255.
std::string ShadeColorToHTML(TColor color, std::int32_t delta, const SystemPalette &palette);

// The style block for a scrollbar type (0 Basic, 1 Flat, 2 Shadow; anything else gives the
// header line alone). Every line starts with two spaces and ends in CR LF.
std::string BuildStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow, TColor border,
                           const SystemPalette &palette);

// The same block with the rules today's browsers apply added before "</style>": the standard
// scrollbar-color on the root element (thumb in the scrollbar colour, track in the background
// colour) and the ::-webkit-scrollbar pair that older WebKit reads instead. With no type selected
// there is no style element to hold them, and the text is the header line alone, as above.
std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background, const SystemPalette &palette);

// How wide the bar is drawn: the browser's own width, its thin one, or none (the element still
// scrolls by wheel and keys).
enum class BarWidth : std::int32_t { Auto = 0, Thin = 1, None = 2 };

// Which elements the modern rules style: the root, whose scrollbar-color every element inside
// inherits (the whole page), every element, the elements of one class, or the root's bars alone
// (the page's own bars; elements inside keep the browser's).
enum class Scope : std::int32_t { Html = 0, All = 1, Class = 2, Viewport = 3 };

// The pixel width written in the ::-webkit-scrollbar rules for a bar width (none has no width).
// Thin is the width Chromium draws its own thin bar at, so the WebKit rules and the standard rule
// give the same bar width.
inline constexpr int autoBarPixels = 16;
inline constexpr int thinBarPixels = 10;

inline constexpr std::int32_t maxThumbRadius = 8;

// Whether a class name can stand after "." in a selector as it is: an ASCII identifier
// (letters, digits, '-', '_'; not starting with a digit, nor '-' and a digit, nor "-" alone).
// Escapes and other characters are refused rather than written.
bool isCssIdentifier(std::string_view name);

// The options of the modern rules. As constructed, each writes nothing: the text is the one
// without them, byte for byte.
struct ModernOptions
{
    BarWidth width = BarWidth::Auto;
    std::int32_t thumbRadius = 0; // pixels, 0-8; not with "Classic 3-D", whose thumb is square
    // Nothing: "Automatic", the browser's own states. A colour is written only where it differs
    // from the thumb.
    std::optional<TColor> hover {};
    std::optional<TColor> pressed {};
    Scope scope = Scope::Html;
    std::string className {}; // with Scope::Class; an invalid name styles the root, as Html does

    friend bool operator==(const ModernOptions &, const ModernOptions &) = default;
};

// With a thumb radius or a state colour written, the standard rule stands in the block only
// Gecko reads, as in the "Classic 3-D" text, so that the WebKit engines draw the
// ::-webkit-scrollbar bar that carries them.
std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background, const ModernOptions &options,
                                 const SystemPalette &palette);

// The modern block with the classic 3-D bar drawn for engines that have the ::-webkit-scrollbar
// pseudo-elements (Chromium, Edge, Safari): the Internet Explorer rule as BuildStyleCode writes it;
// scrollbar-color on the root only where those pseudo-elements are missing (Firefox), since
// Chromium ignores them on an element that sets it; then the bar itself, 16 px, its track, thumb,
// arrow buttons (bevel and glyph, pressed too) and corner in the very colours the preview pane
// derives from the Internet Explorer rule. With no type selected, the header line alone.
std::string BuildClassicModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                        TColor border, TColor background,
                                        const SystemPalette &palette);
std::string BuildClassicModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                        TColor border, TColor background,
                                        const ModernOptions &options, const SystemPalette &palette);

// What the window's inputs hold: the type selector's index, the five colours, the "Modern CSS"
// switch and the "Classic 3-D" one. As constructed, it is the start choice: the window's inputs
// begin with it and --print starts from it.
struct StyleChoice
{
    std::int32_t typeIndex = 0;
    TColor scrollbar = core::clBtnFace;
    TColor arrow = core::clBlack;
    TColor border = core::clBtnShadow;
    TColor background = core::clScrollBar;
    TColor shadow = core::clBtnShadow; // the window offers it; no style text reads it
    bool modern = false;
    bool classic = false;     // meaningful with modern only
    ModernOptions options {}; // meaningful with modern only

    friend bool operator==(const StyleChoice &, const StyleChoice &) = default;
};

inline constexpr StyleChoice startChoice {};

// The style text for a choice: BuildClassicModernStyleCode with both switches,
// BuildModernStyleCode with the modern one alone, else BuildStyleCode.
std::string styleText(const StyleChoice &choice, const SystemPalette &palette);

// The WCAG 2 contrast ratio of two colours (1 to 21), from their relative luminance with the
// sRGB transfer; system colours resolved through the palette.
double contrastRatio(TColor a, TColor b, const SystemPalette &palette);

// "Contrast 1.47:1": the ratio to two decimals, a point whatever the locale.
std::string contrastText(double ratio);

// Whether the ratio is under the 3:1 non-text parts need. Unrounded, so 2.999 is below even
// though it reads 3.00:1.
constexpr bool belowContrastMinimum(double ratio)
{
    return ratio < 3.0;
}

} // namespace stylegen
