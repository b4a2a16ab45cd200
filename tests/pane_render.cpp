// SPDX-License-Identifier: MIT
// Pictures the pane showing any page at any size, for comparing with a browser's rendering:
//
//   pane_render <page.html> <width> <height> <out.png> [<width> <height> <out.png> ...]
//
// The pane (its bars included, its frame left out) is width x height pixels. It is drawn into
// a picture filled beforehand with a colour no page uses (#FE01FD) and with nothing of the
// widgets' own backgrounds, so a pixel the view and its bars leave unpainted keeps that colour.
// Prints, per size, the bars' thicknesses (0: no bar) and the count of unpainted pixels
// (unpainted=N).

#include "htmlview/widget/HtmlView.h"
#include "preview/EmbeddedWB.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

using namespace htmlview;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: pane_render <page.html> <width> <height> <out.png> ...\n");
        return 2;
    }
    HtmlView view;
    giveDesktopEnvironment(view);
    const int frame = 2;
    view.resize(QSize(300, 200) + QSize(2 * frame, 2 * frame));
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        std::fprintf(stderr, "the view was not exposed\n");
    for (int i = 2; i + 2 < argc; i += 3) {
        const QSize pane(std::atoi(argv[i]), std::atoi(argv[i + 1]));
        view.resize(pane + QSize(2 * frame, 2 * frame));
        QCoreApplication::processEvents();
        view.loadNativePath(QFile::encodeName(QString::fromLocal8Bit(argv[1])));
        view.processPendingLoad();
        QCoreApplication::processEvents();
        constexpr QRgb unpainted = qRgb(0xFE, 0x01, 0xFD);
        QImage image(pane, QImage::Format_RGB32);
        image.fill(unpainted);
        view.render(&image, QPoint(), QRegion(QRect(QPoint(frame, frame), pane)),
                    QWidget::DrawChildren);
        int left = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                left += image.pixel(x, y) == unpainted;
        }
        if (!image.save(QString::fromLocal8Bit(argv[i + 2]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[i + 2]);
            return 1;
        }
        const QScrollBar *v = view.verticalScrollBar();
        const QScrollBar *h = view.horizontalScrollBar();
        std::printf("vbar=%d hbar=%d unpainted=%d\n", v->isVisible() ? v->width() : 0,
                    h->isVisible() ? h->height() : 0, left);
        std::fflush(stdout);
    }
    return 0;
}
