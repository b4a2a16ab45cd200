#include "stylegen/StyleCode.h"

#include "toolkit/ColorText.h"

#include <algorithm>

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

std::string ColorToHTML(TColor color)
{
    return toolkit::colorText(color);
}

std::string ShadeColorToHTML(TColor color, std::int32_t delta)
{
    const TColor rgb = ColorToRGB(color);
    // Widened so that no delta can overflow before the clamp.
    const auto shade = [delta](int channel) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t { channel } + delta, 0, 255));
    };
    return toolkit::colorText(shade(toolkit::redOf(rgb)), shade(toolkit::greenOf(rgb)),
                              shade(toolkit::blueOf(rgb)));
}

std::string BuildStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow, TColor border)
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
        appendProperty(code, "scrollbar-base-color", ColorToHTML(scrollbar));
    } else {
        const bool shaded = *type == ScrollbarType::Shadow;
        const auto shade = [shaded](TColor colour, std::int32_t delta) {
            return shaded ? ShadeColorToHTML(colour, delta) : ColorToHTML(colour);
        };
        appendProperty(code, "scrollbar-arrow-color", ColorToHTML(arrow));
        appendProperty(code, "scrollbar-3dlight-color", shade(scrollbar, lighten));
        appendProperty(code, "scrollbar-highlight-color", shade(border, lighten));
        appendProperty(code, "scrollbar-face-color", ColorToHTML(scrollbar));
        appendProperty(code, "scrollbar-shadow-color", shade(border, darken));
        appendProperty(code, "scrollbar-darkshadow-color", shade(scrollbar, darken));
        appendProperty(code, "scrollbar-track-color", ColorToHTML(scrollbar));
    }
    appendLine(code, "}");
    appendLine(code, "</style>");
    return code;
}

std::string BuildModernStyleCode(std::int32_t typeIndex, TColor scrollbar, TColor arrow,
                                 TColor border, TColor background)
{
    std::string code = BuildStyleCode(typeIndex, scrollbar, arrow, border);
    if (!scrollbarType(typeIndex))
        return code;

    static constexpr std::string_view closing = "  </style>\r\n";
    // The classic text always ends in the closing line; the new rules go just before it.
    code.resize(code.size() - closing.size());
    // Resolved once, so a palette change cannot split the two mentions of a colour.
    const std::string thumb = ColorToHTML(scrollbar);
    const std::string track = ColorToHTML(background);
    // Browsers take the viewport's scroll bar from the root element, so the rule is on html.
    appendLine(code, "html{");
    appendLine(code, "scrollbar-color: " + thumb + " " + track + ";");
    appendLine(code, "}");
    appendLine(code, "::-webkit-scrollbar{width: 16px; height: 16px; background: " + track + ";}");
    appendLine(code, "::-webkit-scrollbar-thumb{background: " + thumb + ";}");
    code.append(closing);
    return code;
}

std::string styleText(const StyleChoice &choice)
{
    if (choice.modern)
        return BuildModernStyleCode(choice.typeIndex, choice.scrollbar, choice.arrow, choice.border,
                                    choice.background);
    return BuildStyleCode(choice.typeIndex, choice.scrollbar, choice.arrow, choice.border);
}

} // namespace stylegen
