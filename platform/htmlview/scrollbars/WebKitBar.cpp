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

// A percentage ("50%"); nothing for anything else.
std::optional<double> percentage(const std::string &value)
{
    double number = 0;
    const char *end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || number < 0 || std::string_view(at, end - at) != "%")
        return std::nullopt;
    return number;
}

// A border-radius of one value, in pixels or as a percentage; the other is cleared, since the
// later declaration wins. Anything else leaves both as they were.
void readRadius(const std::string &value, int &pixelRadius, double &percentRadius)
{
    if (const std::optional<int> px = pixels(value)) {
        pixelRadius = *px;
        percentRadius = 0;
    } else if (const std::optional<double> percent = percentage(value)) {
        percentRadius = *percent;
        pixelRadius = 0;
    }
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

// The four buttons a bar may have, in the order they lie along it.
enum class ButtonPart { BackStart, ForwardStart, BackEnd, ForwardEnd };
constexpr ButtonPart buttonParts[] = { ButtonPart::BackStart, ButtonPart::ForwardStart,
                                       ButtonPart::BackEnd, ButtonPart::ForwardEnd };

// Whether a button rule's pseudo-classes (":horizontal" and ":vertical" already taken out) match
// one of the buttons with no state. Chromium on Linux places one button at each end, the back
// one at the start and the forward one at the end: :single-button matches those two,
// :double-button none. A state or a pseudo-class the pane does not know matches nothing.
bool buttonMatches(const std::string &state, ButtonPart part)
{
    const bool start = part == ButtonPart::BackStart || part == ButtonPart::ForwardStart;
    const bool back = part == ButtonPart::BackStart || part == ButtonPart::BackEnd;
    std::size_t at = 0;
    while (at < state.size()) {
        if (state[at] != ':')
            return false;
        const std::size_t end = std::min(state.find(':', at + 1), state.size());
        const std::string_view name = std::string_view(state).substr(at + 1, end - at - 1);
        at = end;
        if (name == "start" || name == "end") {
            if ((name == "start") != start)
                return false;
        } else if (name == "decrement" || name == "increment") {
            if ((name == "decrement") != back)
                return false;
        } else if (name == "single-button") {
            if (part != ButtonPart::BackStart && part != ButtonPart::ForwardEnd)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// A selector's pseudo-classes without :hover and :active, and which of the two it had.
struct Stateless
{
    std::string rest;
    bool hover = false;
    bool active = false;
};

Stateless withoutStates(std::string state)
{
    Stateless out;
    for (const auto &[name, flag] : { std::pair { std::string_view(":hover"), &out.hover },
                                      { std::string_view(":active"), &out.active } }) {
        std::size_t at = 0;
        while ((at = state.find(name, at)) != std::string::npos) {
            const std::size_t end = at + name.size();
            if (end < state.size() && state[end] != ':') {
                at = end;
                continue;
            }
            state.erase(at, name.size());
            *flag = true;
        }
    }
    out.rest = std::move(state);
    return out;
}

// What the rules say of one button.
struct ButtonRules
{
    bool matched = false;
    QColor hover, pressed;
    std::string display;
    std::optional<int> width, height;
    QColor background;
    Border border;
    bool bordered = false;
};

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
    bool barRule = false, hidden = false, widthSet = false, classicButtons = false;
    ButtonRules buttons[4];
    RootWebKitBar result;
    for (const WebKitBarRule &rule : rules) {
        const std::optional<std::string> state = stateFor(rule.state, horizontal);
        if (!state || !appliesToRoot(rule.prefix, rootClasses))
            continue;
        const bool plain = state->empty();
        barRule = barRule || (rule.part.empty() && plain);
        if (rule.part == "button") {
            for (const auto &[name, value] : rule.declarations) {
                // A bevel or a glyph is the "Classic 3-D" text's button, which the classic
                // bar draws from the Internet Explorer properties.
                if (name == "box-shadow" || name == "background-image"
                    || (name == "background" && value.find("url(") != std::string::npos))
                    classicButtons = true;
            }
            const Stateless stateless = withoutStates(*state);
            for (const ButtonPart part : buttonParts) {
                if (!buttonMatches(stateless.rest, part))
                    continue;
                ButtonRules &button = buttons[static_cast<int>(part)];
                if (stateless.hover || stateless.active) {
                    // Only the colour changes with the state.
                    for (const auto &[name, value] : rule.declarations) {
                        if (name != "background" && name != "background-color")
                            continue;
                        (stateless.active ? button.pressed : button.hover) = colourOf(value);
                    }
                    continue;
                }
                button.matched = true;
                for (const auto &[name, value] : rule.declarations) {
                    if (name == "display")
                        button.display = value;
                    else if (name == "width")
                        button.width = pixels(value).value_or(button.width.value_or(0));
                    else if (name == "height")
                        button.height = pixels(value).value_or(button.height.value_or(0));
                    else if (name == "background" || name == "background-color")
                        button.background = colourOf(value);
                    else if (name == "border") {
                        button.border = borderOf(value);
                        button.bordered = true;
                    } else if (name == "border-color") {
                        button.border.colour = value;
                    }
                }
            }
            continue;
        }
        for (const auto &[name, value] : rule.declarations) {
            const bool background = name == "background" || name == "background-color";
            if (rule.part.empty() && plain) {
                if (name == "width") {
                    bar.width = pixels(value).value_or(bar.width);
                    widthSet = widthSet || pixels(value).has_value();
                } else if (name == "height")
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
                    readRadius(value, bar.thumbRadius, bar.thumbRadiusPercent);
                else if (name == (horizontal ? "min-width" : "min-height") && plain)
                    bar.thumbMinLength = pixels(value).value_or(bar.thumbMinLength);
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
                    readRadius(value, bar.trackRadius, bar.trackRadiusPercent);
            } else if (rule.part == "track-piece" && plain && background) {
                bar.trackPiece = colourOf(value);
            } else if (rule.part == "corner" && plain && background) {
                bar.corner = colourOf(value);
            } else if (background && (*state == ":hover" || *state == ":active")) {
                // The states of the bar, the track and the pieces: only their colours.
                const bool active = *state == ":active";
                if (rule.part.empty())
                    (active ? bar.backgroundPressed : bar.backgroundHover) = colourOf(value);
                else if (rule.part == "track")
                    (active ? bar.trackPressed : bar.trackHover) = colourOf(value);
                else if (rule.part == "track-piece")
                    (active ? bar.trackPiecePressed : bar.trackPieceHover) = colourOf(value);
            }
        }
    }
    const bool anyButton = std::any_of(std::begin(buttons), std::end(buttons),
                                       [](const ButtonRules &b) { return b.matched; });
    // Chromium's bar is 15 pixels thick across wherever the rule leaves the size unset.
    if (!widthSet)
        bar.width = 15;
    result.hidden = barRule && hidden;
    result.buttonBarWidth = barRule && classicButtons ? bar.width : 0;
    if (!barRule || hidden) {
        result.hover = result.pressed = QColor();
        return result;
    }
    bar.hover = result.hover;
    bar.pressed = result.pressed;
    if (classicButtons)
        return result;
    // A button the rules reach is drawn unless display: none says otherwise; one that is not
    // block (inline, CSS's initial value, as an unset display is) only where Chromium places
    // buttons, the back one at the start and the forward one at the end. Its length along the
    // bar is its height on the vertical bar and its width on the horizontal one, else
    // Chromium's 15.
    if (anyButton) {
        WebKitButton *const out[4]
            = { &bar.backStart, &bar.forwardStart, &bar.backEnd, &bar.forwardEnd };
        for (const ButtonPart part : buttonParts) {
            const ButtonRules &rules = buttons[static_cast<int>(part)];
            const bool placed = part == ButtonPart::BackStart || part == ButtonPart::ForwardEnd;
            if (!rules.matched || rules.display == "none" || (rules.display != "block" && !placed))
                continue;
            WebKitButton &button = *out[static_cast<int>(part)];
            button.length = (horizontal ? rules.width : rules.height).value_or(15);
            button.background = rules.background;
            button.hover = rules.hover;
            button.pressed = rules.pressed;
            if (rules.bordered && !rules.border.none) {
                button.border = rules.border.width.value_or(3);
                button.borderColour
                    = rules.border.colour ? colourOf(*rules.border.colour) : QColor(Qt::black);
            }
        }
    }
    // With no colour anywhere the bar is see-through: the page shows through its whole length.
    if (bar.width > 0)
        result.bar = bar;
    return result;
}

} // namespace htmlview
