#include "AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

// A raised classic button: light top-left, shadow and dark outline bottom-right.
void raisedBox(QPainter &p, const QRect &r, int u)
{
    p.fillRect(r, QColor(192, 192, 192));
    p.fillRect(QRect(r.left(), r.top(), r.width(), u), Qt::white);
    p.fillRect(QRect(r.left(), r.top(), u, r.height()), Qt::white);
    p.fillRect(QRect(r.left(), r.bottom() - u + 1, r.width(), u), QColor(64, 64, 64));
    p.fillRect(QRect(r.right() - u + 1, r.top(), u, r.height()), QColor(64, 64, 64));
}

void arrow(QPainter &p, const QRect &r, int u, bool up)
{
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    const int half = 2 * u;
    QPolygon triangle;
    if (up)
        triangle << QPoint(cx, cy - u) << QPoint(cx + half, cy + u) << QPoint(cx - half, cy + u);
    else
        triangle << QPoint(cx, cy + u) << QPoint(cx + half, cy - u) << QPoint(cx - half, cy - u);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(triangle);
}

QPixmap drawIcon(int size)
{
    const int u = size / 16;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);

    const QRect bar(4 * u, 0, 8 * u, size);
    // Track, dithered as a classic scroll bar's is.
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            image.setPixelColor(
                x, y, ((x / u + y / u) % 2) ? QColor(255, 255, 255) : QColor(192, 192, 192));
    const QRect upButton(bar.left(), 0, bar.width(), 5 * u);
    const QRect downButton(bar.left(), size - 5 * u, bar.width(), 5 * u);
    raisedBox(p, upButton, u);
    raisedBox(p, downButton, u);
    arrow(p, upButton.adjusted(0, 0, -u, -u), u, true);
    arrow(p, downButton.adjusted(0, 0, -u, -u), u, false);

    const QRect thumb(bar.left(), 6 * u, bar.width(), 4 * u);
    raisedBox(p, thumb, u);
    p.setPen(QPen(QColor(32, 32, 32), u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(thumb).adjusted(u / 2.0, u / 2.0, -u / 2.0, -u / 2.0));
    p.end();

    // Corners cut away, so the bar reads as a rounded shape on any background.
    for (const QPoint corner :
         { bar.topLeft(), bar.topRight(), bar.bottomLeft(), bar.bottomRight() })
        for (int dy = 0; dy < u; ++dy)
            for (int dx = 0; dx < u; ++dx)
                image.setPixelColor(corner.x() + (corner.x() == bar.left() ? dx : -dx),
                                    corner.y() + (corner.y() == 0 ? dy : -dy), Qt::transparent);
    return QPixmap::fromImage(image);
}

} // namespace

QIcon lumivaneIcon()
{
    QIcon icon;
    icon.addPixmap(drawIcon(16));
    icon.addPixmap(drawIcon(32));
    return icon;
}
