// SPDX-License-Identifier: MIT
#include "codewindow/CodeWindowIcon.h"

#include <QPainter>

namespace codewindow {

namespace {

const QColor teal(0, 185, 185);

struct SheetLayout
{
    QRect first;  // the back sheet
    QPoint shift; // where the front sheet sits relative to the back one
    int band;     // teal rows between two black lines
};

SheetLayout layoutFor(int size)
{
    if (size <= 16)
        return { QRect(1, 1, 10, 11), QPoint(4, 4), 2 };
    return { QRect(2, 2, 20, 22), QPoint(8, 7), 3 };
}

// A black-edged sheet filled with teal bands that black lines separate.
void drawSheet(QPainter &painter, const QRect &sheet, int band)
{
    painter.fillRect(sheet, Qt::black);
    const QRect inside = sheet.adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); y += band + 1) {
        const int rows = std::min(band, inside.bottom() - y + 1);
        painter.fillRect(QRect(inside.left(), y, inside.width(), rows), teal);
    }
}

} // namespace

QImage codeWindowIconImage(int size)
{
    const int drawn = size <= 16 ? 16 : 32;
    QImage image(drawn, drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        const SheetLayout layout = layoutFor(drawn);
        QPainter painter(&image);
        drawSheet(painter, layout.first, layout.band);
        drawSheet(painter, layout.first.translated(layout.shift), layout.band);
    }
    if (size == drawn || size <= 0)
        return image;
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon codeWindowIcon()
{
    QIcon icon;
    for (int size : { 16, 32 })
        icon.addPixmap(QPixmap::fromImage(codeWindowIconImage(size)));
    return icon;
}

} // namespace codewindow
