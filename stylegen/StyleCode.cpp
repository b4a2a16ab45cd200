// SPDX-License-Identifier: MIT
#include "stylegen/StyleCode.h"

#include "core/ClassicBevel.h"
#include "core/ColorText.h"
#include "core/Contrast.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace stylegen {

namespace {

constexpr std::int32_t lighten = 51;
constexpr std::int32_t darken = -51;

void appendLine(std::string &out, std::string_view line)
{
    out.append("  ");
    out.append(line);
    out.append("\r\n");
}

void appendProperty(std::string &out, std::string_view name, const std::string &colour)
{
    out.append("  ");
    out.append(name);
    out.append(": ");
    out.append(colour);
    out.append(";\r\n");
}

} // namespace

std::string ColorToHTML(TColor color, const SystemPalette &palette)
{
    return core::colorText(color, palette);
}

std::string ShadeColorToHTML(TColor color, std::int32_t delta, const SystemPalette &palette)
{
    const TColor rgb = palette.resolve(color);
    // Widened so that no delta can overflow before the clamp.
    const auto shade = [delta](int channel) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t { channel } + delta, 0, 255));
    };
    return core::colorText(shade(core::redOf(rgb)), shade(core::greenOf(rgb)),
                           shade(core::blueOf(rgb)));
}

std::string BuildStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow, TColor border,
                           const SystemPalette &palette)
{
    std::string code;
    code.reserve(348);
    appendLine(code, "<!-- Place in the HEAD portion of the HTML page -->");
    const std::optional<ScrollbarType> type = scrollbarType(typeIndex);
    if (!type)
        return code;

    appendLine(code, "<style>");
    appendLine(code, "body{");
    if (*type == ScrollbarType::Basic) {
        appendProperty(code, "scrollbar-base-color", ColorToHTML(scrollbar, palette));
    } else {
        const bool shaded = *type == ScrollbarType::Shadow;
        const auto shade = [shaded, &palette](TColor colour, std::int32_t delta) {
            return shaded ? ShadeColorToHTML(colour, delta, palette) : ColorToHTML(colour, palette);
        };
        appendProperty(code, "scrollbar-arrow-color", ColorToHTML(arrow, palette));
        appendProperty(code, "scrollbar-3dlight-color", shade(scrollbar, lighten));
        appendProperty(code, "scrollbar-highlight-color", shade(border, lighten));
        appendProperty(code, "scrollbar-face-color", ColorToHTML(scrollbar, palette));
        appendProperty(code, "scrollbar-shadow-color", shade(border, darken));
        appendProperty(code, "scrollbar-darkshadow-color", shade(scrollbar, darken));
        appendProperty(code, "scrollbar-track-color", ColorToHTML(scrollbar, palette));
    }
    appendLine(code, "}");
    appendLine(code, "</style>");
    return code;
}

std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background, const SystemPalette &palette)
{
    return BuildModernStyleCode(typeIndex, scrollbar, arrow, border, background, {}, palette);
}

namespace {

// The selector of the standard rule and the prefix of the ::-webkit- ones. Those have none for
// the root and for every element alike: unprefixed, they already apply everywhere. scrollbar-color
// is inherited, so the page's own bars alone need a rule that gives the elements inside the root
// their own colours back; the ::-webkit- rules on html reach no other element.
struct ScopeSelectors
{
    std::string standard, prefix, inheritanceStop;
};

ScopeSelectors scopeSelectors(const ModernOptions &options)
{
    if (options.scope == Scope::All)
        return { "*", {}, {} };
    if (options.scope == Scope::Class && isCssIdentifier(options.className))
        return { "." + options.className, "." + options.className, {} };
    if (options.scope == Scope::Viewport)
        return { "html", "html", "html *" };
    return { "html", {}, {} };
}

std::optional<std::string> widthKeyword(BarWidth width)
{
    switch (width) {
    case BarWidth::Thin:
        return "thin";
    case BarWidth::None:
        return "none";
    case BarWidth::Auto:
        break;
    }
    return std::nullopt;
}

int barPixels(BarWidth width)
{
    return width == BarWidth::Thin ? thinBarPixels : autoBarPixels;
}

// A state colour as it is written: nothing for "Automatic" or for the thumb's own colour.
std::optional<std::string> stateColour(const std::optional<TColor> &colour,
                                       const std::string &thumb, const SystemPalette &palette)
{
    if (!colour)
        return std::nullopt;
    std::string text = ColorToHTML(*colour, palette);
    if (text == thumb)
        return std::nullopt;
    return text;
}

// The standard rule's body: the two colours, then the width when not the browser's own.
void appendStandardRule(std::string &code, const ScopeSelectors &scope, const std::string &thumb,
                        const std::string &track, BarWidth width)
{
    appendLine(code, scope.standard + "{");
    appendLine(code, "scrollbar-color: " + thumb + " " + track + ";");
    if (const auto keyword = widthKeyword(width))
        appendLine(code, "scrollbar-width: " + *keyword + ";");
    appendLine(code, "}");
    // scrollbar-width is not inherited; scrollbar-color is.
    if (!scope.inheritanceStop.empty()) {
        appendLine(code, scope.inheritanceStop + "{");
        appendLine(code, "scrollbar-color: auto;");
        appendLine(code, "}");
    }
}

// The standard rule for engines without the ::-webkit-scrollbar pseudo-elements only: Chromium,
// Edge and Safari drop those rules on an element that sets scrollbar-color or scrollbar-width.
// Gecko takes any ::-webkit- pseudo-element as a valid selector (for old pages' sake) without
// drawing it, so selector() alone calls it supported there: -moz-appearance names Gecko, which no
// WebKit or Blink engine parses.
void appendGeckoStandardRule(std::string &code, const ScopeSelectors &scope,
                             const std::string &thumb, const std::string &track, BarWidth width)
{
    appendLine(code, "@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){");
    appendStandardRule(code, scope, thumb, track, width);
    appendLine(code, "}");
}

} // namespace

std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background, const ModernOptions &options,
                                 const SystemPalette &palette)
{
    std::string code = BuildStyleCode(typeIndex, scrollbar, arrow, border, palette);
    if (!scrollbarType(typeIndex))
        return code;

    static constexpr std::string_view closing = "  </style>\r\n";
    // The classic text always ends in the closing line; the new rules go just before it.
    code.resize(code.size() - closing.size());
    // Resolved once, so a palette change cannot split the two mentions of a colour.
    const std::string thumb = ColorToHTML(scrollbar, palette);
    const std::string track = ColorToHTML(background, palette);
    const ScopeSelectors scope = scopeSelectors(options);
    const std::string &p = scope.prefix;
    if (options.width == BarWidth::None) {
        // Browsers take the viewport's scroll bar from the root element, so the rule is on html
        // unless another scope is chosen.
        appendStandardRule(code, scope, thumb, track, options.width);
        // No bar, and so nothing of it to colour; the element still scrolls.
        appendLine(code, p + "::-webkit-scrollbar{display: none;}");
        code.append(closing);
        return code;
    }
    const std::int32_t radius = std::clamp<std::int32_t>(options.thumbRadius, 0, maxThumbRadius);
    const std::optional<std::string> hover = stateColour(options.hover, thumb, palette);
    const std::optional<std::string> pressed = stateColour(options.pressed, thumb, palette);
    // The radius and the states exist only in the WebKit rules, which Chromium, Edge and Safari
    // ignore where scrollbar-color is set: with any of them the standard rule is for Gecko alone,
    // and the others draw the WebKit bar. Without them the standard bar is the better one.
    if (radius > 0 || hover || pressed)
        appendGeckoStandardRule(code, scope, thumb, track, options.width);
    else
        appendStandardRule(code, scope, thumb, track, options.width);
    const std::string pixels = std::to_string(barPixels(options.width)) + "px";
    appendLine(code,
               p + "::-webkit-scrollbar{width: " + pixels + "; height: " + pixels
                   + "; background: " + track + ";}");
    appendLine(code,
               p + "::-webkit-scrollbar-thumb{background: " + thumb
                   + (radius > 0 ? "; border-radius: " + std::to_string(radius) + "px" : "")
                   + ";}");
    if (hover)
        appendLine(code, p + "::-webkit-scrollbar-thumb:hover{background: " + *hover + ";}");
    // After the hover rule, which also matches while the thumb is held.
    if (pressed)
        appendLine(code, p + "::-webkit-scrollbar-thumb:active{background: " + *pressed + ";}");
    code.append(closing);
    return code;
}

namespace {

// The colours of each part of the classic bar, as the preview pane derives them from the Internet
// Explorer rule that BuildStyleCode writes: Flat and Shadow name every part, Basic names the base
// colour alone and the pane works the others out from it (shadows as shares of each channel,
// the highlight halfway to white, the arrow black, the track dithered of highlight and face).
struct ClassicParts
{
    std::string face, arrow, light3d, highlight, shadow, darkShadow, track;
    bool dithered = false;
};

ClassicParts classicParts(ScrollbarType type, TColor scrollbar, TColor arrow, TColor border,
                          const SystemPalette &palette)
{
    const auto html = [&palette](TColor colour) { return ColorToHTML(colour, palette); };
    if (type != ScrollbarType::Basic) {
        const bool shaded = type == ScrollbarType::Shadow;
        const auto shade = [shaded, &palette, &html](TColor colour, std::int32_t delta) {
            return shaded ? ShadeColorToHTML(colour, delta, palette) : html(colour);
        };
        return { .face = html(scrollbar),
                 .arrow = html(arrow),
                 .light3d = shade(scrollbar, lighten),
                 .highlight = shade(border, lighten),
                 .shadow = shade(border, darken),
                 .darkShadow = shade(scrollbar, darken),
                 .track = html(scrollbar) };
    }
    const core::ClassicBevel bevel = core::classicBevel(palette.resolve(scrollbar));
    return { .face = html(bevel.face),
             .arrow = html(bevel.arrow),
             .light3d = html(bevel.light3d),
             .highlight = html(bevel.highlight),
             .shadow = html(bevel.shadow),
             .darkShadow = html(bevel.darkShadow),
             .track = {},
             .dithered = true };
}

// An SVG image for url(): single quotes inside, '#' escaped, nothing else that needs it.
std::string svgUrl(int width, int height, const std::string &paths)
{
    return "url(\"data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='"
        + std::to_string(width) + "' height='" + std::to_string(height) + "'>" + paths
        + "</svg>\")";
}

std::string svgPath(std::string_view d, const std::string &colour)
{
    return "<path d='" + std::string(d) + "' fill='%23" + colour.substr(1) + "'/>";
}

void appendRule(std::string &out, std::string_view prefix,
                std::initializer_list<std::string_view> selectors,
                std::initializer_list<std::string> declarations)
{
    const std::size_t last = selectors.size() - 1;
    std::size_t i = 0;
    for (std::string_view selector : selectors)
        appendLine(out, std::string(prefix) + std::string(selector) + (i++ == last ? "{" : ","));
    for (const std::string &declaration : declarations)
        appendLine(out, declaration + ";");
    appendLine(out, "}");
}

} // namespace

std::string BuildClassicModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                        TColor border, TColor background,
                                        const SystemPalette &palette)
{
    return BuildClassicModernStyleCode(typeIndex, scrollbar, arrow, border, background, {},
                                       palette);
}

std::string BuildClassicModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                        TColor border, TColor background,
                                        const ModernOptions &options, const SystemPalette &palette)
{
    std::string code = BuildStyleCode(typeIndex, scrollbar, arrow, border, palette);
    const std::optional<ScrollbarType> type = scrollbarType(typeIndex);
    if (!type)
        return code;

    static constexpr std::string_view closing = "  </style>\r\n";
    code.resize(code.size() - closing.size());
    const ClassicParts c = classicParts(*type, scrollbar, arrow, border, palette);

    // Engines without the pseudo-elements get the two colours; those with them must not see
    // scrollbar-color, or they drop the bar below.
    const ScopeSelectors scope = scopeSelectors(options);
    appendGeckoStandardRule(code, scope, ColorToHTML(scrollbar, palette),
                            ColorToHTML(background, palette), options.width);

    const std::string_view p = scope.prefix;
    if (options.width == BarWidth::None) {
        // No bar, so none of its parts is drawn; the element still scrolls.
        appendRule(code, p, { "::-webkit-scrollbar" }, { "display: none" });
        code.append(closing);
        return code;
    }
    // The buttons are square, as wide as the bar; the glyphs stay centred on them.
    const int size = barPixels(options.width);
    const std::string pixels = std::to_string(size) + "px";
    appendRule(code, p, { "::-webkit-scrollbar" }, { "width: " + pixels, "height: " + pixels });
    // The dither starts on a highlight pixel at the bar's corner; the track begins 16 px in,
    // an even offset, so anchoring it to the track keeps the same pixels; the thin bar's 10 px
    // is even too.
    appendRule(code, p, { "::-webkit-scrollbar-track" },
               { c.dithered ? "background: " + c.face + " "
                         + svgUrl(2, 2, svgPath("M0 0h1v1H0zM1 1h1v1H1z", c.highlight))
                            : "background: " + c.track });
    appendRule(code, p, { "::-webkit-scrollbar-track-piece:active" },
               { "background: " + c.darkShadow });
    // The 2-px raised bevel; the first shadow lies on top, so the bottom-right edges take the
    // corners, as on the classic bar.
    const std::string bevel = "box-shadow: inset -1px -1px " + c.darkShadow + ", inset 1px 1px "
        + c.light3d + ", inset -2px -2px " + c.shadow + ", inset 2px 2px " + c.highlight;
    appendRule(code, p, { "::-webkit-scrollbar-thumb" },
               { "min-width: 8px", "min-height: 8px", "background: " + c.face, bevel });

    // One button at each end, as the classic bar has; the others stay undrawn.
    static constexpr std::string_view back = "::-webkit-scrollbar-button:start:decrement";
    static constexpr std::string_view forward = "::-webkit-scrollbar-button:end:increment";
    appendRule(
        code, p, { back, forward },
        { "width: " + pixels, "height: " + pixels, "background: " + c.face + " no-repeat", bevel });
    // Pressed, a button lies flat in a one-pixel shadow line and its glyph moves down-right.
    appendRule(code, p, { std::string(back) + ":active", std::string(forward) + ":active" },
               { "box-shadow: inset 0 0 0 1px " + c.shadow });
    // The glyphs: stepped triangles, the tip one pixel, centred on the button; 7 pixels across
    // and 4 deep, or narrower where the button leaves less room, as the preview pane draws them.
    int base = 7;
    while (base > 1 && base > size - 4)
        base -= 2;
    const int depth = (base + 1) / 2;
    const auto steps = [depth](const auto &step) {
        std::string path;
        for (int k = 1; k < depth; ++k)
            path += step(k);
        return path;
    };
    const std::string n = std::to_string(depth - 1);
    const std::string up = "M" + n + " 0h1" + steps([](int) { return std::string("v1h1"); })
        + "v1H0" + steps([depth](int k) { return "V" + std::to_string(depth - k) + "h1"; }) + "z";
    const std::string down
        = "M0 0h" + std::to_string(base)
        + steps([base](int k) { return "v1H" + std::to_string(base - k); }) + "v1H" + n
        + steps([depth](int k) {
              return "V" + std::to_string(depth - k) + "H" + std::to_string(depth - k - 1);
          })
        + "z";
    const std::string left
        = "M" + n + " 0h1v" + std::to_string(base) + "H" + n + steps([base, depth](int k) {
              return "V" + std::to_string(base - k) + "H" + std::to_string(depth - 1 - k);
          })
        + steps([depth](int k) { return "V" + std::to_string(depth - k) + "h1"; }) + "z";
    const std::string right = "M0 0h1" + steps([](int) { return std::string("v1h1"); }) + "v1H" + n
        + steps([depth](int k) { return "v1H" + std::to_string(depth - 1 - k); }) + "z";
    struct Glyph
    {
        std::string_view selector;
        int width, height;
        const std::string &path;
    };
    const Glyph glyphs[] = {
        { "::-webkit-scrollbar-button:vertical:start:decrement", base, depth, up },
        { "::-webkit-scrollbar-button:vertical:end:increment", base, depth, down },
        { "::-webkit-scrollbar-button:horizontal:start:decrement", depth, base, left },
        { "::-webkit-scrollbar-button:horizontal:end:increment", depth, base, right },
    };
    const auto position = [size](int width, int height, int shift) {
        return "background-position: " + std::to_string((size - width) / 2 + shift) + "px "
            + std::to_string((size - height) / 2 + shift) + "px";
    };
    for (const Glyph &glyph : glyphs)
        appendRule(code, p, { glyph.selector },
                   { "background-image: "
                         + svgUrl(glyph.width, glyph.height, svgPath(glyph.path, c.arrow)),
                     position(glyph.width, glyph.height, 0) });
    appendRule(code, p,
               { std::string(glyphs[0].selector) + ":active",
                 std::string(glyphs[1].selector) + ":active" },
               { position(base, depth, 1) });
    appendRule(code, p,
               { std::string(glyphs[2].selector) + ":active",
                 std::string(glyphs[3].selector) + ":active" },
               { position(depth, base, 1) });
    // The square where the two bars meet takes the face colour.
    appendRule(code, p, { "::-webkit-scrollbar-corner" }, { "background: " + c.face });
    // The chosen states colour the thumb and the buttons alike; background-color alone, so the
    // glyphs stay. Pressed last, as the hover rule also matches while a part is held.
    const std::string face = ColorToHTML(scrollbar, palette);
    const auto appendState = [&](const std::optional<TColor> &colour, const std::string &state) {
        if (const auto text = stateColour(colour, face, palette))
            appendRule(code, p,
                       { "::-webkit-scrollbar-thumb:" + state, std::string(back) + ":" + state,
                         std::string(forward) + ":" + state },
                       { "background-color: " + *text });
    };
    appendState(options.hover, "hover");
    appendState(options.pressed, "active");
    code.append(closing);
    return code;
}

std::string styleText(const StyleChoice &choice, const SystemPalette &palette)
{
    if (choice.modern && choice.classic)
        return BuildClassicModernStyleCode(choice.typeIndex, choice.scrollbar, choice.arrow,
                                           choice.border, choice.background, choice.options,
                                           palette);
    if (choice.modern)
        return BuildModernStyleCode(choice.typeIndex, choice.scrollbar, choice.arrow, choice.border,
                                    choice.background, choice.options, palette);
    return BuildStyleCode(choice.typeIndex, choice.scrollbar, choice.arrow, choice.border, palette);
}

bool isCssIdentifier(std::string_view name)
{
    const auto isAsciiLetter
        = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || name == "-" || isDigit(name[0])
        || (name[0] == '-' && name.size() > 1 && isDigit(name[1])))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return isAsciiLetter(c) || isDigit(c) || c == '-' || c == '_';
    });
}

double contrastRatio(TColor a, TColor b, const SystemPalette &palette)
{
    return core::contrastRatio(palette.resolve(a), palette.resolve(b));
}

std::string contrastText(double ratio)
{
    std::array<char, 32> digits {};
    // to_chars, not printf: the C locale may be the user's, with a decimal comma.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), ratio,
                                      std::chars_format::fixed, 2);
    return "Contrast " + std::string(digits.data(), result.ptr) + ":1";
}

} // namespace stylegen
