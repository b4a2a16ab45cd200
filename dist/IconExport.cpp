// SPDX-License-Identifier: MIT
// Writes the program's icon for the icon theme: PNGs at the theme's sizes and a scalable SVG, all
// from the drawing code the window uses.
#include "app/AppIcon.h"
#include "toolkit/Product.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool writePng(const QString &root, int size)
{
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString file
        = QStringLiteral("%1/%2.png").arg(dir, QString::fromLatin1(toolkit::applicationId));
    return QDir().mkpath(dir) && lumivaneIconImage(size).save(file, "PNG");
}

bool writeSvg(const QString &root)
{
    // The largest picture: the finest steps of the arrows' slopes.
    constexpr int size = 256;
    const QString dir = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(dir))
        return false;
    QSvgGenerator svg;
    svg.setFileName(
        QStringLiteral("%1/%2.svg").arg(dir, QString::fromLatin1(toolkit::applicationId)));
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QString::fromLatin1(toolkit::productTitle));
    svg.setDescription(QStringLiteral("A grey vertical scroll bar"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paintLumivaneIcon(p, size);
    return p.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        if (!writePng(root, size)) {
            std::fprintf(stderr, "%s: cannot write the %d px icon\n", argv[0], size);
            return 1;
        }
    if (!writeSvg(root)) {
        std::fprintf(stderr, "%s: cannot write the scalable icon\n", argv[0]);
        return 1;
    }
    return 0;
}
