// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace htmlview {

// Where the pane reports what it caught and did not let through to the event loop.
Q_DECLARE_LOGGING_CATEGORY(lcHtmlView)

} // namespace htmlview
