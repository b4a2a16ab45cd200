#include "PageBoxes.h"

#include <PageSanitizer.h>
#include <PainterContainer.h>

#include <QFile>
#include <QWidget>

#include <litehtml.h>
#include <litehtml/el_comment.h>
#include <litehtml/el_text.h>

namespace pageboxes {

namespace {

QString attribute(const litehtml::element::ptr &el, const char *name)
{
    const char *value = el->get_attr(name);
    return value ? QString::fromUtf8(value) : QString();
}

QByteArray userAgentStyleSheet()
{
    QFile file(QStringLiteral(":/htmlview/useragent.css"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::vector<ElementBox> layOut(const QByteArray &page, const QString &baseDirectory,
                               const QSize &viewport)
{
    // The container asks a widget for the screen's resolution only.
    QWidget screenProbe;
    PainterContainer container(&screenProbe);
    container.setBaseDirectory(baseDirectory);
    container.setClientSize(viewport);
    litehtml::context context;
    const QByteArray master = userAgentStyleSheet();
    context.load_master_stylesheet(master.constData());

    const std::string html = pagesanitizer::sanitizePage(page);
    std::vector<ElementBox> boxes;
    {
        auto document = litehtml::document::createFromUTF8(html.c_str(), &container, &context);
        document->render(viewport.width());
        std::vector<litehtml::element::ptr> pending { document->root() };
        while (!pending.empty()) {
            const litehtml::element::ptr el = pending.back();
            pending.pop_back();
            if (!el || dynamic_cast<litehtml::el_text *>(el.get())
                || dynamic_cast<litehtml::el_comment *>(el.get()))
                continue;
            const litehtml::position content = el->get_placement();
            const litehtml::margins padding = el->get_paddings();
            const litehtml::margins border = el->get_borders();
            const QRect box(content.x - padding.left - border.left,
                            content.y - padding.top - border.top,
                            content.width + padding.width() + border.width(),
                            content.height + padding.height() + border.height());
            const char *tag = el->get_tagName();
            boxes.push_back({ QString::fromUtf8(tag ? tag : ""), attribute(el, "id"),
                              attribute(el, "class"), box, el->get_font_size() });
            for (int i = static_cast<int>(el->get_children_count()) - 1; i >= 0; --i)
                pending.push_back(el->get_child(i));
        }
    }
    return boxes;
}

} // namespace pageboxes
