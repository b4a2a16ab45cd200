// SPDX-License-Identifier: MIT
#include "htmlview/document/HtmlViewLog.h"

namespace htmlview {

Q_LOGGING_CATEGORY(lcHtmlView, "lumivane.htmlview")

} // namespace htmlview
