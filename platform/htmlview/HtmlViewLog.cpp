/*
 * Defines the logging category that the view's warnings go to.
 */
#include "HtmlViewLog.h"

Q_LOGGING_CATEGORY(lcHtmlView, "lumivane.htmlview")
