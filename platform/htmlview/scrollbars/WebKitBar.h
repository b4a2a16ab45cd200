// SPDX-License-Identifier: MIT
#pragma once

#include "htmlview/scrollbars/BarDeclarations.h"
#include "htmlview/scrollbars/ScrollbarLook.h"

#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace htmlview {

// What a page's ::-webkit-scrollbar rules give the root element's bars.
struct RootWebKitBar
{
    // The bar to draw as the WebKit engines do: wherever a ::-webkit-scrollbar rule applies
    // without display: none (with no colour at all the bar is see-through), unless the rules
    // give its arrow buttons a bevel or a glyph, as the "Classic 3-D" text does: that bar is
    // drawn from the Internet Explorer properties.
    std::optional<WebKitBar> bar;
    // A ::-webkit-scrollbar rule hides the bar (display: none): no bar of any kind is drawn,
    // while the page still scrolls.
    bool hidden = false;
    // The width of a bar whose arrow buttons the rules give a bevel or a glyph (as the
    // "Classic 3-D" text does), in pixels at 96 dpi: the classic bar is drawn that thick. 0: no
    // such rule.
    int buttonBarWidth = 0;
    // The thumb's :hover and :active colours wherever a ::-webkit-scrollbar rule applies; the
    // classic bar takes them for its thumb and buttons.
    QColor hover;
    QColor pressed;
};

// Resolves the rules that apply to the root element: those whose selector before the
// pseudo-element is empty, "*", "html", ":root" or a class of the root (rootClasses), later ones
// winning. parseColor reads a CSS colour. Rules with :horizontal apply only when horizontal is
// true, those with :vertical only when it is false.
RootWebKitBar
resolveRootWebKitBar(const std::vector<WebKitBarRule> &rules,
                     const std::vector<std::string> &rootClasses,
                     const std::function<std::optional<QColor>(const std::string &)> &parseColor,
                     bool horizontal = false);

} // namespace htmlview
