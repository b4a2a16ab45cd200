// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace codewindow {

// Opens a fresh code window holding `code` (CR LF text), application-modal and centred on the
// desktop, and returns once it has closed. The window is released by a queued deletion, so it
// still exists when this returns and is gone once the event loop handles the deletion.
void showCodeWindow(const std::string &code);

} // namespace codewindow
