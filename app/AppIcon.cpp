// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QRegion>

#include <algorithm>

namespace {

// Fills only inside the picture's outline: the bar's corners stay unpainted, so the bar reads as
// a rounded shape on any background.
class Canvas
{
public:
    Canvas(QPainter &painter, const QRegion &outline)
        : p(painter)
        , outline(outline)
    {
    }

    void fill(const QRect &r, const QColor &color)
    {
        for (const QRect &part : QRegion(r) & outline)
            p.fillRect(part, color);
    }

    QPainter &p;

private:
    QRegion outline;
};

// A raised classic button: light top-left, shadow and dark outline bottom-right.
void raisedBox(Canvas &c, const QRect &r, int u)
{
    c.fill(r, QColor(192, 192, 192));
    c.fill(QRect(r.left(), r.top(), r.width(), u), Qt::white);
    c.fill(QRect(r.left(), r.top(), u, r.height()), Qt::white);
    c.fill(QRect(r.left(), r.bottom() - u + 1, r.width(), u), QColor(64, 64, 64));
    c.fill(QRect(r.right() - u + 1, r.top(), u, r.height()), QColor(64, 64, 64));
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

} // namespace

void paintLumivaneIcon(QPainter &painter, int size)
{
    // Drawn on a grid of 16 x 16 cells; a size that is no multiple of 16 gets the largest such
    // picture that fits, centred.
    const int u = std::max(1, size / 16);
    const int margin = (size - 16 * u) / 2;
    painter.save();
    painter.translate(margin, margin);
    size = 16 * u;
    const QRect bar(4 * u, 0, 8 * u, size);
    QRegion outline(bar);
    for (const QPoint corner :
         { bar.topLeft(), bar.topRight() - QPoint(u - 1, 0), bar.bottomLeft() - QPoint(0, u - 1),
           bar.bottomRight() - QPoint(u - 1, u - 1) })
        outline -= QRect(corner, QSize(u, u));
    Canvas c(painter, outline);

    // Track, dithered in u-sized cells as a classic scroll bar's is.
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x < 12; ++x)
            c.fill(QRect(x * u, y * u, u, u),
                   ((x + y) % 2) ? QColor(255, 255, 255) : QColor(192, 192, 192));
    const QRect upButton(bar.left(), 0, bar.width(), 5 * u);
    const QRect downButton(bar.left(), size - 5 * u, bar.width(), 5 * u);
    raisedBox(c, upButton, u);
    raisedBox(c, downButton, u);
    arrow(painter, upButton.adjusted(0, 0, -u, -u), u, true);
    arrow(painter, downButton.adjusted(0, 0, -u, -u), u, false);

    const QRect thumb(bar.left(), 6 * u, bar.width(), 4 * u);
    raisedBox(c, thumb, u);
    painter.setPen(QPen(QColor(32, 32, 32), u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(thumb).adjusted(u / 2.0, u / 2.0, -u / 2.0, -u / 2.0));
    painter.restore();
}

QImage lumivaneIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintLumivaneIcon(p, size);
    p.end();
    return image;
}

QIcon lumivaneIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(lumivaneIconImage(16)));
    icon.addPixmap(QPixmap::fromImage(lumivaneIconImage(32)));
    return icon;
}
