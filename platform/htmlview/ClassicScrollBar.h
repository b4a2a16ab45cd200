#pragma once

#include "ScrollbarColors.h"

#include <QScrollBar>
#include <QStyle>

class QPainter;

// A scroll bar drawn the way classic Windows drew it: square arrow buttons, a raised 2-pixel
// bevel on the buttons and the thumb, a 7-pixel arrow glyph and a dithered track, all in the
// colours it is given. Its geometry scales with the screen's logical DPI.
class ClassicScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ClassicScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setColors(const ScrollbarColors &colors);
    const ScrollbarColors &colors() const { return m_colors; }

    // The bar's thickness and the width of one bevel line, in device-independent pixels.
    static int extent(const QWidget *widget);
    static int unit(const QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawButton(QPainter &painter, const QRect &rect, bool pressed) const;
    void drawArrow(QPainter &painter, const QRect &rect, Qt::ArrowType direction,
                   bool pressed) const;
    void drawTrack(QPainter &painter, const QRect &rect, bool pressed) const;

    QRect pressedRect() const;

    ScrollbarColors m_colors;
    // QScrollBar keeps which part is held down to itself; drawing needs to know it.
    QStyle::SubControl m_pressed = QStyle::SC_None;
    bool m_pointerOutside = false;
};
