/*
 * Cuts the page to maxPageBytes, decodes it, bounds its nesting and only then has it parsed and
 * serialized.
 */
#include "PageSanitizer.h"

#include "PageSerializer.h"

namespace pagesanitizer {

std::string sanitizePage(const QByteArray &bytes, bool keepAuthorStyles)
{
    const std::string html
        = boundNesting(decodeToUtf8(truncatePage(bytes, maxPageBytes)), maxEstimatedDepth);
    return serializePage(html, keepAuthorStyles);
}

} // namespace pagesanitizer
