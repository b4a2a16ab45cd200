// SPDX-License-Identifier: MIT
#include "preview/PreviewPage.h"

#include <string_view>

namespace preview {

namespace {

// Joins fixed pieces of HTML around the caller's style text to make the preview page. The style
// text goes in first, unescaped, ahead of the page's own font rule, and the note chosen by
// PageNote fills the italic line. Nothing is kept between calls.
constexpr std::string_view head = "<html><head>";
constexpr std::string_view beforeNote
    = "<style> body{font-family: Tahoma, Verdana; font-size: x-small;}</style>"
      "</head>"
      "<body>"
      "<p><b>Scrollbar Preview Text</b><br>"
      "<i>";
constexpr std::string_view internetExplorerNote
    = "Scrollbars only work in Internet Explorer 5.5 and later";
constexpr std::string_view todaysBrowsersNote = "Scroll bar colours work in today's browsers";
constexpr std::string_view afterNote = "</i></p>"
                                       "<hr>"
                                       "<p>Preview Text<br>"
                                       "Preview Text<br>"
                                       "Preview Text<br>"
                                       "Preview Text</p>"
                                       "<table width=800><tr><td>Preview Text</td></tr></table>"
                                       "</body></html>";

// The page with the Internet Explorer note and no style text is 338 characters; changing any of
// these pieces stops the build until the sum agrees again.
static_assert(head.size() + beforeNote.size() + internetExplorerNote.size() + afterNote.size()
              == 338);

} // namespace

std::string BuildPreviewPage(const std::string &styleCode, PageNote note)
{
    const std::string_view noteText
        = note == PageNote::TodaysBrowsers ? todaysBrowsersNote : internetExplorerNote;
    std::string page;
    // Room for the whole page up front, so the appends below need no reallocation.
    page.reserve(head.size() + styleCode.size() + beforeNote.size() + noteText.size()
                 + afterNote.size() + 2);
    page.append(head);
    page.append(styleCode);
    page.append(beforeNote);
    page.append(noteText);
    page.append(afterNote);
    return page;
}

} // namespace preview
