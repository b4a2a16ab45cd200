// SPDX-License-Identifier: MIT
#include "htmlview/scrollbars/WebKitBar.h"

#include <algorithm>
#include <charconv>

namespace htmlview {

namespace {

bool appliesToRoot(const std::string &prefix, const std::vector<std::string> &rootClasses)
{
    if (prefix.empty() || prefix == "*" || prefix == "html" || prefix == ":root")
        return true;
    const std::string_view name = std::string_view(prefix).substr(prefix.starts_with("html."));
    if (name.size() < 2 || name.front() != '.' || name.find_first_of(".:#[ >+~*", 1) != name.npos)
        return false;
    return std::find(rootClasses.begin(), rootClasses.end(), name.substr(1)) != rootClasses.end();
}

// A length in whole CSS pixels ("16px", or "0"); nothing for anything else.
std::optional<int> pixels(const std::string &value)
{
    int number = 0;
    const char *end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || number < 0)
        return std::nullopt;
    const std::string_view unit(at, end - at);
    if (unit == "px" || (unit.empty() && number == 0))
        return number;
    return std::nullopt;
}

// A border's width, colour and style from the border shorthand ("3px solid transparent").
struct Border
{
    std::optional<int> width;
    std::optional<std::string> colour;
    bool styled = false;
    bool none = false;
};

Border borderOf(const std::string &value)
{
    Border border;
    std::size_t at = 0;
    while (at < value.size()) {
        // A word ends at a space outside parentheses ("rgba(0, 0, 0, .5)" is one).
        std::size_t end = at;
        for (int depth = 0; end < value.size() && (depth > 0 || value[end] != ' '); ++end)
            depth += value[end] == '(' ? 1 : value[end] == ')' ? -1 : 0;
        const std::string word = value.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        if (const std::optional<int> width = pixels(word))
            border.width = width;
        else if (word == "none" || word == "hidden")
            border.none = true;
        else if (word == "solid" || word == "dashed" || word == "dotted" || word == "double"
                 || word == "groove" || word == "ridge" || word == "inset" || word == "outset")
            border.styled = true;
        else
            border.colour = word;
    }
    // Without a style there is no border, whatever its width.
    if (!border.styled)
        border.none = true;
    return border;
}

// The state after the pseudo-element without :horizontal or :vertical; nothing when the rule
// is for the other bar.
std::optional<std::string> stateFor(std::string state, bool horizontal)
{
    for (const auto &[name, wanted] :
         { std::pair { std::string_view(":horizontal"), true }, { ":vertical", false } }) {
        const std::size_t at = state.find(name);
        if (at == std::string::npos)
            continue;
        if (wanted != horizontal)
            return std::nullopt;
        state.erase(at, name.size());
    }
    return state;
}

} // namespace

RootWebKitBar resolveRootWebKitBar(
    const std::vector<WebKitBarRule> &rules, const std::vector<std::string> &rootClasses,
    const std::function<std::optional<QColor>(const std::string &)> &parseColor, bool horizontal)
{
    // A background's colour: the whole value, or its first word ("#FFF no-repeat").
    const auto colourOf = [&](const std::string &value) {
        if (const std::optional<QColor> colour = parseColor(value))
            return *colour;
        const std::optional<QColor> first = parseColor(value.substr(0, value.find(' ')));
        return first ? *first : QColor();
    };
    WebKitBar bar;
    bool barRule = false, hidden = false, buttons = false;
    RootWebKitBar result;
    for (const WebKitBarRule &rule : rules) {
        const std::optional<std::string> state = stateFor(rule.state, horizontal);
        if (!state || !appliesToRoot(rule.prefix, rootClasses))
            continue;
        const bool plain = state->empty();
        barRule = barRule || (rule.part.empty() && plain);
        buttons = buttons || rule.part == "button";
        for (const auto &[name, value] : rule.declarations) {
            const bool background = name == "background" || name == "background-color";
            if (rule.part.empty() && plain) {
                if (name == "width")
                    bar.width = pixels(value).value_or(bar.width);
                else if (name == "height")
                    bar.height = pixels(value).value_or(bar.height);
                else if (name == "display")
                    hidden = value == "none";
                else if (background)
                    bar.background = colourOf(value);
            } else if (rule.part == "thumb") {
                if (background && plain)
                    bar.thumb = colourOf(value);
                else if (background && *state == ":hover")
                    result.hover = colourOf(value);
                else if (background && *state == ":active")
                    result.pressed = colourOf(value);
                else if (name == "border-radius" && plain)
                    bar.thumbRadius = pixels(value).value_or(bar.thumbRadius);
                else if (name == "background-clip" && plain)
                    bar.thumbClipped = value == "padding-box" || value == "content-box";
                else if (name == "border" && plain) {
                    // The shorthand; a style without a width is CSS's medium, 3 pixels.
                    const Border border = borderOf(value);
                    bar.thumbBorder = border.none ? 0 : border.width.value_or(3);
                    bar.thumbBorderColour
                        = border.colour ? colourOf(*border.colour) : QColor(Qt::black);
                } else if (name == "border-color" && plain) {
                    bar.thumbBorderColour = colourOf(value);
                }
            } else if (rule.part == "track" && plain) {
                if (background)
                    bar.track = colourOf(value);
                else if (name == "border-radius")
                    bar.trackRadius = pixels(value).value_or(bar.trackRadius);
            } else if (rule.part == "track-piece" && plain && background) {
                bar.trackPiece = colourOf(value);
            } else if (rule.part == "corner" && plain && background) {
                bar.corner = colourOf(value);
            }
        }
    }
    result.hidden = barRule && hidden;
    result.buttonBarWidth = barRule && buttons ? bar.width : 0;
    if (!barRule || hidden) {
        result.hover = result.pressed = QColor();
        return result;
    }
    bar.hover = result.hover;
    bar.pressed = result.pressed;
    // A bar with no colour at all is left to the classic look.
    if (bar.width > 0 && !buttons
        && (bar.background.isValid() || bar.thumb.isValid() || bar.track.isValid()
            || bar.trackPiece.isValid()))
        result.bar = bar;
    return result;
}

} // namespace htmlview
