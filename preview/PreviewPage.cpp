#include "preview/PreviewPage.h"

#include <string_view>

namespace preview {

namespace {

constexpr std::string_view head = "<html><head>";
constexpr std::string_view rest
    = "<style> body{font-family: Tahoma, Verdana; font-size: x-small;}</style>"
      "</head>"
      "<body>"
      "<p><b>Scrollbar Preview Text</b><br>"
      "<i>Scrollbars only work in Internet Explorer 5.5 and later</i></p>"
      "<hr>"
      "<p>Preview Text<br>"
      "Preview Text<br>"
      "Preview Text<br>"
      "Preview Text</p>"
      "<table width=800><tr><td>Preview Text</td></tr></table>"
      "</body></html>";

static_assert(head.size() + rest.size() == 338);

} // namespace

std::string BuildPreviewPage(const std::string &styleCode)
{
    std::string page;
    page.reserve(head.size() + styleCode.size() + rest.size() + 2);
    page.append(head);
    page.append(styleCode);
    page.append(rest);
    return page;
}

} // namespace preview
