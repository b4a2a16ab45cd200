// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace htmlview::sanitizer {

// The style sheet without the rules whose selectors are too costly to match; everything else,
// comments and at-rules included, stays as it was written.
std::string filterStyleSheet(std::string_view css);

} // namespace htmlview::sanitizer
