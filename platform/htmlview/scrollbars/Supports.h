// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// @supports as Chromium answers it. The engine drops every @supports block, so the pane settles
// them in the style text before the engine and the bars read it: the pane then takes the branch
// Chromium takes, the one it draws like.
namespace htmlview::css {

// Whether Chromium supports a condition (the text after "@supports"): declarations in
// parentheses, selector(), font-format(), font-tech(), with not, and, or. Anything it does not
// know, or cannot read, is false.
bool supportsCondition(std::string_view condition);

// The style sheet with each @supports rule settled, at any depth: a true one's block stands in
// its place without the at-rule around it, a false one is taken out with all it holds. A sheet
// without @supports comes back as it is.
std::string settleSupports(std::string_view sheet);

} // namespace htmlview::css
