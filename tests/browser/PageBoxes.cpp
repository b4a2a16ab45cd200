#include "PageBoxes.h"

#include "htmlview/HtmlDocument.h"

using namespace htmlview;

namespace pageboxes {

std::vector<ElementBox> layOut(const QByteArray &page, const QString &baseDirectory,
                               const QSize &viewport)
{
    HtmlDocument document;
    document.setPage(page, baseDirectory);
    document.layout(viewport);
    std::vector<ElementBox> boxes;
    for (const HtmlDocument::ElementBox &box : document.elementBoxes())
        boxes.push_back({ box.tag, box.id, box.classes, box.box, box.fontPixelSize });
    return boxes;
}

} // namespace pageboxes
