// SPDX-License-Identifier: MIT
#include "htmlview/page/PageSanitizer.h"

namespace htmlview::sanitizer {

std::string sanitizePage(const QByteArray &bytes, bool keepAuthorStyles)
{
    return sanitizeDocument(bytes, keepAuthorStyles).html;
}

SerializedPage sanitizeDocument(const QByteArray &bytes, bool keepAuthorStyles)
{
    // The cut comes before decoding, which then handles a bounded number of bytes, and the nesting
    // is bounded before serializeDocument() gives the text to the parser.
    const std::string html
        = boundNesting(decodeToUtf8(truncatePage(bytes, maxPageBytes)), maxEstimatedDepth);
    return serializeDocument(html, keepAuthorStyles);
}

} // namespace htmlview::sanitizer
