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

} // namespace

RootWebKitBar
resolveRootWebKitBar(const std::vector<WebKitBarRule> &rules,
                     const std::vector<std::string> &rootClasses,
                     const std::function<std::optional<QColor>(const std::string &)> &parseColor)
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
        if (!appliesToRoot(rule.prefix, rootClasses))
            continue;
        const bool plain = rule.state.empty();
        barRule = barRule || (rule.part.empty() && plain);
        buttons = buttons || rule.part == "button";
        for (const auto &[name, value] : rule.declarations) {
            const bool background = name == "background" || name == "background-color";
            if (rule.part.empty() && plain) {
                if (name == "width")
                    bar.width = pixels(value).value_or(bar.width);
                else if (name == "display")
                    hidden = value == "none";
                else if (background)
                    bar.background = colourOf(value);
            } else if (rule.part == "thumb") {
                if (background && plain)
                    bar.thumb = colourOf(value);
                else if (background && rule.state == ":hover")
                    result.hover = colourOf(value);
                else if (background && rule.state == ":active")
                    result.pressed = colourOf(value);
                else if (name == "border-radius" && plain)
                    bar.thumbRadius = pixels(value).value_or(bar.thumbRadius);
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
    // A bar with neither a background nor a thumb colour is left to the classic look.
    if (bar.width > 0 && !buttons && (bar.background.isValid() || bar.thumb.isValid()))
        result.bar = bar;
    return result;
}

} // namespace htmlview
