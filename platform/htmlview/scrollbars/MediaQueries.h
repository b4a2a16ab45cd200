// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The media features a page cannot size by the pane: the user's preferences and the device's
// kind, which the engine does not know and would read as always true.
namespace htmlview::css {

struct MediaPreferences
{
    bool dark = false; // prefers-color-scheme
};

// The style sheet with each @media query that tests such a feature settled: a feature that
// holds is dropped from its query, one that does not turns the query into "not all". Sizes and
// the rest are left for the engine, which weighs them at every layout. A sheet without such
// queries comes back as it is.
std::string settleMediaPreferences(std::string_view sheet, const MediaPreferences &preferences);

} // namespace htmlview::css
