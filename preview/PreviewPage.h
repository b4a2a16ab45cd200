// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace preview {

// Where the page's italic line says the colours work: the Internet Explorer properties alone, or
// with the rules today's browsers apply ("Modern CSS").
enum class PageNote { InternetExplorer, TodaysBrowsers };

// The page the pane shows: the style text in the head, then sample text long and wide enough
// to need both scroll bars.
std::string BuildPreviewPage(const std::string &styleCode,
                             PageNote note = PageNote::InternetExplorer);

inline constexpr const char *previewFileName = "~preview.html";

} // namespace preview
