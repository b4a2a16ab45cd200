#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// What the pane's engine makes of a page, element by element, for comparison with a browser.
namespace pageboxes {

struct ElementBox
{
    QString tag;
    QString id;
    QString classes;
    QRect box; // border box in page coordinates, CSS px
    int fontPixelSize;
};

// Lays a page out as the pane does (HtmlDocument), for a client area of `viewport`
// without scroll bars; every element in document order, text left out.
std::vector<ElementBox> layOut(const QByteArray &page, const QString &baseDirectory,
                               const QSize &viewport);

} // namespace pageboxes
