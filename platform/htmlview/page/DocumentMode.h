// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace htmlview::sanitizer {

// Whether a browser lays a page with this document type out in quirks mode, by the public and
// system identifiers of its doctype (the old HTML 2, 3 and 4.0 identifiers and others). The
// parser we use misses these; it still catches a missing doctype and a name other than "html".
bool isQuirksDoctype(std::string_view publicId, std::string_view systemId);

} // namespace htmlview::sanitizer
