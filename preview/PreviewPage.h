#pragma once

#include <string>

namespace preview {

// The page the pane shows: the style text in the head, then sample text long and wide enough
// to need both scroll bars.
std::string BuildPreviewPage(const std::string &styleCode);

inline constexpr const char *previewFileName = "~preview.html";

} // namespace preview
