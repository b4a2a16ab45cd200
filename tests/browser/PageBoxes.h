// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace htmlview {
class HtmlDocument;
}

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

// Every element of a laid-out document in document order, text left out. Boxes are summed in
// 64 bits and clamped to what a QRect holds, so absurd sizes and negative ones stay defined.
std::vector<ElementBox> elementBoxes(const htmlview::HtmlDocument &document);

// Lays a page out as the pane does (HtmlDocument), for a client area of `viewport`
// without scroll bars; its elementBoxes().
std::vector<ElementBox> layOut(const QByteArray &page, const QString &baseDirectory,
                               const QSize &viewport);

} // namespace pageboxes
