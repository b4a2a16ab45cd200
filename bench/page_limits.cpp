// SPDX-License-Identifier: MIT
// What the costliest pages the sanitizer lets through cost to parse and lay out: floats, table
// cells, elements and words, each at and well beyond its bound, on one core, offscreen. The
// bounds in SanitizerLimits.h are chosen from these figures. Pictures scaled by background-size
// to the largest size drawn, on many elements, show what the scaling budget bounds; run that
// shape alone ("scaled backgrounds" N) for its peak memory.

#include "htmlview/document/HtmlDocument.h"
#include "htmlview/page/PageSanitizer.h"
#include "preview/EmbeddedWB.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace htmlview;

namespace {

QByteArray repeated(const QByteArray &head, const QByteArray &unit, int count,
                    const QByteArray &tail)
{
    QByteArray page = head;
    page.reserve(head.size() + unit.size() * count + tail.size());
    for (int i = 0; i < count; ++i)
        page += unit;
    return page + tail;
}

QByteArray floats(int count)
{
    return repeated("<html><body>", "<div style=\"float:left\">x</div>", count, "</body></html>");
}

// Floats of both sides with text flowing around them: every line asks for the room left.
QByteArray floatsAndText(int count)
{
    return repeated("<html><body>",
                    "<span style=\"float:left\">a</span><span style=\"float:right\">b</span>"
                    "word word word ",
                    count / 2, "</body></html>");
}

QByteArray table(int rows, int columns)
{
    QByteArray row = "<tr>";
    for (int c = 0; c < columns; ++c)
        row += "<td>x</td>";
    row += "</tr>";
    return repeated("<html><body><table>", row, rows, "</table></body></html>");
}

// Cells made by style rather than by markup.
QByteArray styledCells(int rows, int columns)
{
    QByteArray row = "<div class=r>";
    for (int c = 0; c < columns; ++c)
        row += "<div class=c>x</div>";
    row += "</div>";
    return repeated("<html><head><style>.t{display:table}.r{display:table-row}"
                    ".c{display:table-cell}</style></head><body><div class=t>",
                    row, rows, "</div></body></html>");
}

QByteArray paragraphs(int count)
{
    return repeated("<html><body>", "<p>x</p>", count, "</body></html>");
}

QByteArray inlineElements(int count)
{
    return repeated("<html><body><p>", "<b>x</b> ", count, "</p></body></html>");
}

QByteArray words(int count)
{
    return repeated("<html><body><p>", "word ", count, "</p></body></html>");
}

// Small elements, all in view, whose background picture (picture.png, 4 x 3) is scaled to
// side x side px, tiled and not: 8192, the largest size drawn, or 2048, the size of the copies
// one paint may make.
QByteArray scaledBackgrounds(int count, int side)
{
    const QByteArray size = QByteArray::number(side) + "px";
    return repeated("<html><head><style>div{float:left;width:3px;height:3px;"
                    "background:url(picture.png);background-size:"
                        + size + ' ' + size
                        + "}.n{background-repeat:no-repeat}</style></head><body>",
                    "<div></div><div class=n></div>", count / 2, "</body></html>");
}

// The folder pages with pictures are read from.
const QString &pictureFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture.save(QDir(folder.path()).filePath(QStringLiteral("picture.png")));
    }();
    static const QString path = made ? folder.path() : QString();
    return path;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Timing
{
    double sanitize = 0;
    double parse = 0;
    double layout = 0;
    double paint = 0;
};

// The page laid out in the pane's size and painted half-way down, or from its top when all of
// it is meant to be in view.
Timing measure(const QByteArray &page, bool fromTop = false)
{
    HtmlDocument document;
    giveDesktopEnvironment(document);
    Timing t;
    QElapsedTimer clock;
    clock.start();
    (void)htmlview::sanitizer::sanitizeDocument(page);
    t.sanitize = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    document.setPage(page, pictureFolder());
    t.parse = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    const QSize size = document.layout(QSize(326, 97));
    t.layout = double(clock.nsecsElapsed()) / 1e6;
    QImage image(QSize(326, 97), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    clock.restart();
    const int down = fromTop ? 0 : std::max(0, size.height() / 2);
    document.paint(painter, image.rect(), QPoint(0, down), QPalette());
    t.paint = double(clock.nsecsElapsed()) / 1e6;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // --quick: each shape once, small (that the bench runs); or a shape's name and a count.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const char *only = argc > 2 ? argv[1] : nullptr;
    const int onlyCount = argc > 2 ? std::atoi(argv[2]) : 0;

    struct Shape
    {
        const char *name;
        std::function<QByteArray(int)> make;
        std::vector<int> sizes;
        bool fromTop = false;
    };
    const std::vector<Shape> shapes = {
        { "floats", floats, { 500, 1000, 2000, 4000, 20000 } },
        { "floats+text", floatsAndText, { 500, 1000, 2000, 4000 } },
        { "table cells (300 wide)",
          [](int n) { return table(n / 300, 300); },
          { 3000, 10000, 30000, 210000 } },
        { "table cells (10 wide)",
          [](int n) { return table(n / 10, 10); },
          { 3000, 10000, 30000 } },
        { "styled cells (300 wide)",
          [](int n) { return styledCells(n / 300, 300); },
          { 3000, 10000, 30000, 210000 } },
        { "paragraphs", paragraphs, { 5000, 20000, 50000, 200000 } },
        { "inline elements", inlineElements, { 5000, 20000, 50000, 200000 } },
        { "words", words, { 20000, 100000, 400000 } },
        { "scaled backgrounds",
          [](int n) { return scaledBackgrounds(n, 8192); },
          { 10, 100 },
          true },
        { "scaled backgrounds (2048)",
          [](int n) { return scaledBackgrounds(n, 2048); },
          { 2, 100 },
          true },
    };
    // Font lookup and the first page's set-up happen once per process; they are not the page's.
    (void)measure(paragraphs(10));
    std::printf("%-26s %8s %9s %9s %9s %9s %9s %9s\n", "shape", "count", "bytes", "sanitize",
                "parse ms", "layout ms", "paint ms", "peak MB");
    for (const Shape &shape : shapes) {
        if (only && std::strcmp(only, shape.name) != 0)
            continue;
        for (int count : only ? std::vector<int> { onlyCount } : shape.sizes) {
            if (quick)
                count = std::min(count, 200);
            const QByteArray page = shape.make(count);
            const Timing t = measure(page, shape.fromTop);
            std::printf("%-26s %8d %9lld %9.1f %9.1f %9.1f %9.1f %9.0f\n", shape.name, count,
                        static_cast<long long>(page.size()), t.sanitize, t.parse, t.layout, t.paint,
                        peakMegabytes());
            std::fflush(stdout);
            if (quick)
                break;
        }
    }
    return 0;
}
