// SPDX-License-Identifier: MIT
// What the pane's engine makes of a page, for comparing its layout with a browser's:
//
//   page_boxes <page.html> <width> <height>
//
// lays the page out for a client area of width x height (the viewport less its bars) and prints,
// as JSON, its height ("height": how far the page reaches, as the pane scrolls it) and every
// element in document order with its tag, id, classes, border box and font size in px.

#include "PageBoxes.h"
#include "htmlview/document/HtmlDocument.h"
#include "preview/EmbeddedWB.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: page_boxes <page.html> <width> <height>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QSize client(std::atoi(argv[2]), std::atoi(argv[3]));
    // Wine's Tahoma, as the pane and Chromium have it.
    toolkit::registerDesignFonts();
    htmlview::HtmlDocument document;
    giveDesktopEnvironment(document);
    document.setPage(file.readAll(), QFileInfo(file).absolutePath());
    document.layout(client);
    QJsonArray elements;
    for (const pageboxes::ElementBox &box : pageboxes::elementBoxes(document))
        elements.append(QJsonObject {
            { "tag", box.tag },
            { "id", box.id },
            { "classes", box.classes },
            { "box", QJsonArray { box.box.x(), box.box.y(), box.box.width(), box.box.height() } },
            { "fontPixelSize", box.fontPixelSize } });
    const QJsonObject out { { "height", document.size().height() }, { "elements", elements } };
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}
