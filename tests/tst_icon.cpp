// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"
#include "toolkit/Product.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The icon theme's files, made at build time, hold the picture the window shows.
class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void themeFileIsTheDrawing_data();
    void themeFileIsTheDrawing();
    void windowIconIsTheDrawing();
    void shape_data();
    void shape();
    void scalableIsTheSamePicture();

private:
    // The arguments fill "%1", "%2" and "%3" in one pass, so a percent sign inside one of them is
    // not expanded again. sizeDir is a folder name such as "48x48" or "scalable".
    static QString themeFile(const QString &sizeDir, const char *suffix)
    {
        return QStringLiteral(LUMIVANE_ICON_DIR "/%1/apps/%2.%3")
            .arg(sizeDir, QString::fromLatin1(toolkit::applicationId), QLatin1String(suffix));
    }
};

void TestIcon::themeFileIsTheDrawing_data()
{
    QTest::addColumn<int>("size");
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        QTest::addRow("%d px", size) << size;
}

void TestIcon::themeFileIsTheDrawing()
{
    QFETCH(int, size);
    // Both "%1" marks take the one number: 48 gives "48x48".
    const QImage file(themeFile(QStringLiteral("%1x%1").arg(size), "png"));
    // A missing or unreadable file gives a null image of size 0 x 0, so the test stops here,
    // before any pixel is compared.
    QCOMPARE(file.size(), QSize(size, size));
    QVERIFY(file.hasAlphaChannel());
    // QImage's comparison fails on unequal formats, and the PNG reader picks its own, hence the
    // conversion first.
    QCOMPARE(file.convertToFormat(QImage::Format_ARGB32), lumivaneIconImage(size));
}

void TestIcon::windowIconIsTheDrawing()
{
    const QIcon icon = lumivaneIcon();
    for (const int size : { 16, 32 }) {
        // The pixmap's own format depends on the platform, so both sides are brought to ARGB32
        // before they are compared.
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        const QImage file(themeFile(QStringLiteral("%1x%1").arg(size), "png"));
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 file.convertToFormat(QImage::Format_ARGB32));
    }
}

void TestIcon::shape_data()
{
    // In each row size = 16 * cell + 2 * margin: 24 = 16 * 1 + 2 * 4, and 48 = 16 * 3 + 0.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");   // the grid's cell
    QTest::addColumn<int>("margin"); // around the 16-cell picture
    QTest::newRow("16") << 16 << 1 << 0;
    QTest::newRow("24: the 16 px picture, centred") << 24 << 1 << 4;
    QTest::newRow("48") << 48 << 3 << 0;
    QTest::newRow("256") << 256 << 16 << 0;
}

void TestIcon::shape()
{
    QFETCH(int, size);
    QFETCH(int, cell);
    QFETCH(int, margin);
    const QImage image = lumivaneIconImage(size);
    // Samples the middle of a cell, away from its edges. At 48 px, cell (5, 0) is read at x = 0 +
    // 5 * 3 + 1 = 16, y = 1.
    const auto alphaAt = [&](int cx, int cy) {
        return qAlpha(image.pixel(margin + cx * cell + cell / 2, margin + cy * cell + cell / 2));
    };
    // Outside the bar (cells 4 to 11 across) and in its four corner cells: transparent.
    for (const auto &[cx, cy] : { std::pair { 0, 0 },
                                  { 3, 8 },
                                  { 12, 8 },
                                  { 15, 15 },
                                  { 4, 0 },
                                  { 11, 0 },
                                  { 4, 15 },
                                  { 11, 15 } })
        QVERIFY2(alphaAt(cx, cy) == 0, qPrintable(QStringLiteral("%1,%2").arg(cx).arg(cy)));
    // The bar itself is opaque, the dithered track included.
    for (const auto &[cx, cy] :
         { std::pair { 5, 0 }, { 4, 1 }, { 7, 5 }, { 8, 5 }, { 7, 8 }, { 10, 14 } })
        QVERIFY2(alphaAt(cx, cy) == 255, qPrintable(QStringLiteral("%1,%2").arg(cx).arg(cy)));
    if (margin > 0)
        QCOMPARE(image.copy(margin, margin, 16 * cell, 16 * cell), lumivaneIconImage(16 * cell));
}

// The scalable file, drawn by Qt's own SVG renderer, against the largest PNG: only the slopes
// of the arrows may differ, by their smoothing.
void TestIcon::scalableIsTheSamePicture()
{
    QSvgRenderer svg(themeFile(QStringLiteral("scalable"), "svg"));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 256, 256));
    QImage rendered(256, 256, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, and the SVG leaves uncovered pixels as they are.
    rendered.fill(Qt::transparent);
    QPainter p(&rendered);
    svg.render(&p);
    // Painting ends here, before the pixels are read, not when p leaves its scope.
    p.end();

    const QImage png = lumivaneIconImage(256);
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = rendered.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            // The largest difference among the four channels: (10, 20, 30, 255) against (12, 20,
            // 25, 255) gives 5.
            const int d
                = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            differing += d > 0;
            largest = std::max(largest, d);
        }
    // The limit is 65536 / 100 = 655 in whole numbers, so 654 differing pixels pass and 655 fail.
    QVERIFY2(differing < 256 * 256 / 100, qPrintable(QString::number(differing)));
    QVERIFY2(largest <= 128, qPrintable(QString::number(largest)));
}

// Runs the private slots in order of declaration; a slot with a _data partner runs once for each
// of its rows.
QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
