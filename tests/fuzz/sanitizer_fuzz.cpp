// SPDX-License-Identifier: MIT
// Arbitrary bytes through the page sanitizer alone: decoded, bounded, parsed, filtered and written
// out again, with author styles and without, and the WebKit bar rules read from what it kept.
// No layout and no painting, so that it runs hundreds of times faster than htmlview_fuzzer and
// reaches the sanitizer's corners sooner; the layout of what it lets through is htmlview_fuzzer's.

#include "htmlview/page/PageSanitizer.h"
#include "htmlview/scrollbars/BarDeclarations.h"

#include <QByteArray>

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const htmlview::sanitizer::SerializedPage page
            = htmlview::sanitizer::sanitizeDocument(bytes);
        (void)htmlview::readWebKitBarRules(page.html, page.styleSheets);
        (void)htmlview::sanitizer::sanitizeDocument(bytes, false);
    } catch (const std::exception &) {
        // A page the sanitizer refuses is shown as the pane's message; that is no fault.
    }
    return 0;
}
