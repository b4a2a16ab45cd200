// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Cascade layers and container queries, which the engine drops with all they hold. The pane
// settles them in the style text before the engine and the bars read it, so that it takes the
// rules Chromium takes.
namespace htmlview::css {

// The style sheet with its @layer blocks opened, their rules put in the order the cascade weighs
// layers: the layers in the order they were first named (a layer's sublayers before its own
// rules), all before the rules in no layer, which win over every layer. @charset, @import and
// @namespace stay in front. A sheet without @layer comes back as it is.
std::string settleLayers(std::string_view sheet);

// The style sheet without its @container rules, which match nothing when no element is a query
// container (the root is none unless the page makes it one). A sheet without @container comes
// back as it is.
std::string withoutContainerQueries(std::string_view sheet);

// Whether a page's text names a query container: a container-type or container declaration.
bool namesQueryContainer(std::string_view text);

} // namespace htmlview::css
