// SPDX-License-Identifier: MIT
#include "PageBoxes.h"

#include "htmlview/document/HtmlDocument.h"
#include "preview/EmbeddedWB.h"

#include <litehtml.h>
#include <litehtml/el_comment.h>
#include <litehtml/el_text.h>

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace htmlview;

namespace pageboxes {

namespace {

// Turns a page into a flat list of element boxes that can be compared with a browser's. A page is
// loaded and laid out in a temporary document, whose element tree is then walked with an explicit
// stack. Each visited element yields its tag, id, classes, font size and border box. The results
// hold their own copies, so they outlive the document.
QString attribute(const litehtml::element &el, const char *name)
{
    const char *value = el.get_attr(name);
    return value ? QString::fromUtf8(value) : QString();
}

// Coordinates far inside int, so that right() and bottom() cannot overflow either.
constexpr std::int64_t coordinateLimit = std::numeric_limits<int>::max() / 4;

int clamped(std::int64_t value)
{
    return int(std::clamp(value, -coordinateLimit, coordinateLimit));
}

QRect borderBox(const litehtml::element &el)
{
    const litehtml::position content = el.get_placement();
    const litehtml::margins padding = el.get_paddings();
    const litehtml::margins border = el.get_borders();
    // The engine's placement is the content box, so padding and border are added on each side:
    // content x 20, width 100, padding 5 and border 2 give x 13, width 114.
    const std::int64_t left = std::int64_t(padding.left) + border.left;
    const std::int64_t top = std::int64_t(padding.top) + border.top;
    const std::int64_t width
        = std::int64_t(content.width) + left + std::int64_t(padding.right) + border.right;
    const std::int64_t height
        = std::int64_t(content.height) + top + std::int64_t(padding.bottom) + border.bottom;
    // A negative size becomes 0, while the position may stay negative.
    return QRect(clamped(content.x - left), clamped(content.y - top),
                 clamped(std::max<std::int64_t>(width, 0)),
                 clamped(std::max<std::int64_t>(height, 0)));
}

} // namespace

std::vector<ElementBox> elementBoxes(const HtmlDocument &document)
{
    std::vector<ElementBox> boxes;
    std::vector<std::shared_ptr<const litehtml::element>> pending;
    if (auto root = document.engineRoot())
        pending.push_back(std::move(root));
    // Depth first, children in order, without recursion.
    while (!pending.empty()) {
        // Copied before the pop, which destroys the stack's own reference.
        const std::shared_ptr<const litehtml::element> el = pending.back();
        pending.pop_back();
        // A skipped node's children are never pushed either.
        if (!el || dynamic_cast<const litehtml::el_text *>(el.get())
            || dynamic_cast<const litehtml::el_comment *>(el.get()))
            continue;
        const char *tag = el->get_tagName();
        boxes.push_back({ QString::fromUtf8(tag ? tag : ""), attribute(*el, "id"),
                          attribute(*el, "class"), borderBox(*el), el->get_font_size() });
        const int count = static_cast<int>(el->get_children_count());
        // Pushed in reverse because the last one in is popped first: for children A and B, A's
        // whole subtree is listed before B.
        for (int i = count - 1; i >= 0; --i)
            pending.push_back(el->get_child(i));
    }
    return boxes;
}

std::vector<ElementBox> layOut(const QByteArray &page, const QString &baseDirectory,
                               const QSize &viewport)
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(page, baseDirectory);
    // The boxes are read from this layout, so it must precede the walk.
    document.layout(viewport);
    return elementBoxes(document);
}

} // namespace pageboxes
