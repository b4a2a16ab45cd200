// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace htmlview::sanitizer {

// The text with the opening tags left out that would, by a rough reading of its tags, leave more
// than maxDepth elements open at once; what those elements hold stays. The reading follows the
// parser where it matters for depth: void elements, raw text, and tags that close their siblings.
std::string boundNesting(std::string_view html, int maxDepth);

} // namespace htmlview::sanitizer
