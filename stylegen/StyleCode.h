#pragma once

#include "toolkit/Colors.h"

#include <cstdint>
#include <optional>
#include <string>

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

// "#RRGGBB" of the resolved colour.
std::string ColorToHTML(TColor color);

// "#RRGGBB" of the resolved colour with delta added to each channel, each clamped to 0..255.
std::string ShadeColorToHTML(TColor color, std::int32_t delta);

// The style block for a scrollbar type (0 Basic, 1 Flat, 2 Shadow; anything else gives the
// header line alone). Every line starts with two spaces and ends in CR LF.
std::string BuildStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow, TColor border);

// The same block with the rules today's browsers apply added before "</style>": the standard
// scrollbar-color on the root element (thumb in the scrollbar colour, track in the background
// colour) and the ::-webkit-scrollbar pair that older WebKit reads instead. With no type selected
// there is no style element to hold them, and the text is the header line alone, as above.
std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background);

// The modern block with the classic 3-D bar drawn for engines that have the ::-webkit-scrollbar
// pseudo-elements (Chromium, Edge, Safari): the Internet Explorer rule as BuildStyleCode writes it;
// scrollbar-color on the root only where those pseudo-elements are missing (Firefox), since
// Chromium ignores them on an element that sets it; then the bar itself, 16 px, its track, thumb,
// arrow buttons (bevel and glyph, pressed too) and corner in the very colours the preview pane
// derives from the Internet Explorer rule. With no type selected, the header line alone.
std::string BuildClassicModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                        TColor border, TColor background);

// What the window's inputs hold: the type selector's index, the five colours, the "Modern CSS"
// switch and the "Classic 3-D" one. As constructed, it is the start choice: the window's inputs
// begin with it and --print starts from it.
struct StyleChoice
{
    std::int32_t typeIndex = 0;
    TColor scrollbar = toolkit::clBtnFace;
    TColor arrow = toolkit::clBlack;
    TColor border = toolkit::clBtnShadow;
    TColor background = toolkit::clScrollBar;
    TColor shadow = toolkit::clBtnShadow; // the window offers it; no style text reads it
    bool modern = false;
    bool classic = false; // meaningful with modern only

    friend bool operator==(const StyleChoice &, const StyleChoice &) = default;
};

inline constexpr StyleChoice startChoice {};

// The style text for a choice: BuildClassicModernStyleCode with both switches,
// BuildModernStyleCode with the modern one alone, else BuildStyleCode.
std::string styleText(const StyleChoice &choice);

} // namespace stylegen
