// SPDX-License-Identifier: MIT
// What a paint of a page of text in outline faces costs: the first paint of a freshly loaded
// page, which shapes and draws every word in view, and the paints after it (scrolling), which
// copy the words kept from the paints before. The same page with headings and small print at
// sizes with fractions (1.17em, 0.83em of 14 pixels) also times its load and layout, where the
// fonts of those exact sizes are made.

#include "htmlview/document/HtmlDocument.h"
#include "preview/EmbeddedWB.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Paragraphs as an article sets them: sans-serif body text, a serif quote, a link, a heading;
// with `exactSizes`, a sub-heading and a note in small print too.
QByteArray articlePage(int paragraphs, bool exactSizes = false)
{
    QByteArray page = "<!DOCTYPE html><html><head><style>"
                      "body { margin: 12px 16px; font: 14px/1.5 Arial, sans-serif; color: #222; }"
                      "blockquote { font: 15px/1.6 Georgia, serif; color: #555; }"
                      "h2 { font-size: 20px; }</style></head><body>";
    for (int i = 0; i < paragraphs; ++i) {
        page += "<h2>Section " + QByteArray::number(i) + ": To Wave, AVATAR</h2>";
        page += "<p>Every option can be set in the file <a href=\"#f\">settings.toml</a> or on "
                "the command line. Options given on the command line win over the file, and "
                "the file is read again when it changes.</p>";
        page += "<blockquote>Bread wants time more than it wants work. Mix the flour and water, "
                "wait half an hour, then add the salt and the starter.</blockquote>";
        if (exactSizes)
            page += "<h3>Notes to section " + QByteArray::number(i)
                + "</h3><p><small>Kept for a year, then read again.</small></p>";
    }
    return page + "</body></html>";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 3 : 40;
    const int scrolls = quick ? 5 : 200;
    const QSize viewport(800, 600);

    for (const bool exactSizes : { false, true }) {
        const QByteArray page = articlePage(30, exactSizes);
        std::vector<double> loads;
        std::vector<double> first;
        std::vector<double> again;
        QImage image(viewport, QImage::Format_RGB32);
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            htmlview::HtmlDocument document;
            giveDesktopEnvironment(document);
            document.setPage(page, QString());
            const QSize size = document.layout(viewport);
            loads.push_back(double(clock.nsecsElapsed()) / 1e6);
            image.fill(Qt::white);
            clock.restart();
            {
                QPainter painter(&image);
                document.paint(painter, image.rect(), QPoint(0, 0), QPalette());
            }
            first.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (round > 0)
                continue;
            // Scrolling down and back, a wheel notch at a time: the words kept from earlier
            // paints.
            const int range = std::max(1, size.height() - viewport.height());
            for (int i = 0; i < scrolls; ++i) {
                const int y = (i * 53) % range;
                image.fill(Qt::white);
                clock.restart();
                {
                    QPainter painter(&image);
                    document.paint(painter, image.rect(), QPoint(0, y), QPalette());
                }
                again.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("text paint%s, %dx%d: load and layout median %.3f ms; first paint of a loaded "
                    "page median %.3f ms (%d loads); scrolled paints median %.3f ms (%d)\n",
                    exactSizes ? " with sizes with fractions" : "", viewport.width(),
                    viewport.height(), median(loads), median(first), rounds, median(again),
                    scrolls);
    }
    return 0;
}
