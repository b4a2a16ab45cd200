// SPDX-License-Identifier: MIT
#pragma once

namespace app {

// Names the running application after the product: its name (which also names its cache
// directory), its version, and the desktop entry that shells match its windows to.
void setApplicationIdentity();

} // namespace app
